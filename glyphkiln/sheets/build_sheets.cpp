#include <QCoreApplication>
#include <utility>
#include <vector>

#include "chartable/char_table.h"
#include "chartable/table_text_check.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/error.h"
#include "platform/folder_lock.h"
#include "platform/game_path.h"
#include "platform/gbk.h"
#include "platform/prompts.h"
#include "platform/replacement.h"
#include "platform/whole_file.h"

namespace glyphkiln {

namespace {

const QString kStartMessage = QStringLiteral("可能需要几分钟时间,请耐心等待完成提示");
const QString kEndMessage = QStringLiteral("游戏里面的所有字符都写出来咯! ^_^ ");
const QString kMissingKeyMessage = QStringLiteral("Wrong: ");

// The walk stops at the key of the last row, so a last name it never produces would make it run
// past every code; such a table is refused before anything is cleared or written.
void RequireWalkEnd(const chartable::CharTable& table, const QString& path) {
    if (table.Count() == 0) return;  // reported by the walk itself, as an index error
    const std::string last = table.Names(table.Count() - 1);
    if (IsWalkKey(last)) return;
    throw platform::Error(SheetTexts::tr("The last row of \"%1\" must hold the highest key to draw "
                                         "(four upper-case hexadecimal digits, lead byte C0 to FF, "
                                         "trail byte 00 to BF); it holds \"%2\"")
                              .arg(platform::FullPath(path), platform::GbkToQString(last)));
}

// Tells the painter every character the walk may draw, so that it can rasterise them all at once.
void PrepareCharacters(const chartable::CharTable& table, const GlyphStyle& style,
                       TextPainter& painter) {
    std::vector<TextRequest> requests;
    requests.reserve(std::size_t(table.Count()));
    for (int index = 0; index < table.Count(); ++index) {
        CharDrawing drawing = ResolveCharDrawing(table.ValueFromIndex(index), style);
        requests.push_back({std::move(drawing.font), platform::GbkToQString(drawing.character)});
    }
    painter.Prepare(requests);
}

void WalkCodes(const chartable::CharTable& table, Sheets& sheets, SheetBuildState& state,
               const GlyphStyle& style, TextPainter& painter, platform::Prompts& prompts,
               SheetBuildReport& report) {
    const int last = table.Count() - 1;
    for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
        for (int trail = 0; trail < kTrailsPerLead; ++trail) {
            const std::string key = CodeKey(lead, trail);
            const int index = table.IndexOfName(key);
            // A skip slot needs no row: the value of the missing row (index -1) reads as empty, and
            // nothing is drawn there. Elsewhere a missing row is reported and the character drawn
            // before (in this build or the one before) is drawn again.
            if (index != -1 || IsSkipSlot(trail)) {
                state.currentChar = table.ValueFromIndex(index);
            } else {
                prompts.ShowMessage(kMissingKeyMessage + QString::fromLatin1(key));
                ++report.keysMissing;
            }
            DrawCurrentChar(sheets, state, style, painter, lead, trail);
            if (!IsSkipSlot(trail) && lead <= kLastSheetLead) ++report.codesDrawn;
            if (key == table.Names(last)) return;
        }
    }
}

}  // namespace

SheetBuildReport DrawTable(const chartable::CharTable& table, const QString& tablePath,
                           Sheets& sheets, SheetBuildState& state, const GlyphStyle& style,
                           TextPainter& painter, platform::Prompts& prompts) {
    SheetBuildReport report;
    RequireWalkEnd(table, tablePath);
    PrepareCharacters(table, style, painter);
    ClearSheets(sheets);
    WalkCodes(table, sheets, state, style, painter, prompts, report);
    GlyphCoverage coverage;
    report.missingGlyphs = FindMissingGlyphs(table, style, coverage);
    return report;
}

SheetBuildReport BuildSheets(Sheets& sheets, SheetBuildState& state, const GlyphStyle& style,
                             TextPainter& painter, const QString& gameFolder,
                             platform::Prompts& prompts) {
    // From the table's reading to the last sheet written, no other job changes the folder.
    const platform::FolderLock lock(gameFolder);
    platform::RecoverFolders(platform::GameFileFolders(gameFolder), prompts);
    SheetBuildReport report;
    prompts.ShowMessage(kStartMessage);
    const QString path = platform::GamePath(gameFolder, platform::kTableFile);
    // Read once: the record beside the sheets names the very bytes they were drawn from.
    const std::string tableText = platform::ReadWholeFile(path, chartable::kMaxTableBytes);
    {
        chartable::CheckTableText(tableText, path);
        chartable::CharTable table;
        table.LoadFromText(tableText);
        report = DrawTable(table, path, sheets, state, style, painter, prompts);
    }
    report.filesWritten = ExportSheets(sheets, gameFolder, tableText, SettingsText(style));
    prompts.ShowMessage(kEndMessage);
    if (!report.missingGlyphs.empty())
        prompts.ShowMessage(MissingGlyphsMessage(report.missingGlyphs, kMissingGlyphsListed));
    return report;
}

}  // namespace glyphkiln
