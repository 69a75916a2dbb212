#include <QCoreApplication>
#include <algorithm>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "chartable/char_table.h"
#include "chartable/table_text_check.h"
#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/error.h"
#include "platform/folder_lock.h"
#include "platform/full_path.h"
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
    ForEachWalkCode(table, [&](int lead, int trail, const std::string& key, int index) {
        // A skip slot needs no row: the value of the missing row (index -1) reads as empty, and
        // nothing is drawn there. Elsewhere a missing row is reported and the character drawn
        // before (in this build or the one before) is drawn again.
        if (!TakeCodeCharacter(table, trail, index, state.currentChar)) {
            prompts.ShowMessage(kMissingKeyMessage + QString::fromLatin1(key));
            ++report.keysMissing;
        }
        const std::optional<CellInk> ink =
            DrawCurrentChar(sheets, state, style, painter, lead, trail);
        if (!ink) return;
        ++report.codesDrawn;
        if (ink->glyph.Any() || ink->shadow.Any()) report.outsideInk.push_back({key, *ink});
    });
}

}  // namespace

CellInkScan ScanCellInk(const chartable::CharTable& table, const GlyphStyle& style,
                        TextPainter& painter) {
    CellInkScan scan;
    if (table.Count() == 0 || !IsWalkKey(table.Names(table.Count() - 1))) return scan;
    PrepareCharacters(table, style, painter);
    std::set<std::string> seen;
    std::set<std::string> outsideChars;
    std::string currentChar;
    ForEachWalkCode(table, [&](int lead, int trail, const std::string& key, int index) {
        TakeCodeCharacter(table, trail, index, currentChar);
        CharDrawing drawing = ResolveCharDrawing(std::move(currentChar), style);
        currentChar = std::move(drawing.character);
        if (!CellOf(lead, trail)) return;
        const CellInk ink =
            MeasureCellInk(painter, drawing.font, platform::GbkToQString(currentChar), style);
        if (ink.glyph.Any() || ink.shadow.Any()) {
            scan.outside.push_back({key, ink});
            outsideChars.insert(currentChar);
        }
        if (seen.insert(currentChar).second) scan.characters.push_back(currentChar);
    });
    // The characters outside their cells at this size are the likeliest to stay outside at the
    // next smaller one: they come first.
    // Not the ranges form: clang 14 cannot build its result with libstdc++ 12.
    std::stable_partition(
        scan.characters.begin(), scan.characters.end(),
        [&](const std::string& character) { return outsideChars.contains(character); });
    return scan;
}

bool CharactersFit(std::vector<std::string>& characters, const GlyphStyle& style,
                   TextPainter& painter, InkPart part) {
    std::vector<TextRequest> requests;
    requests.reserve(characters.size());
    for (const std::string& character : characters) {
        CharDrawing drawing = ResolveCharDrawing(character, style);
        requests.push_back({std::move(drawing.font), platform::GbkToQString(drawing.character)});
    }
    // The characters that failed at a larger size come first and most often fail again: ask them
    // one by one before the painter rasterises the rest all at once.
    constexpr std::size_t kAskedFirst = 16;
    const auto fits = [&](std::size_t i) {
        const CellInk ink = MeasureCellInk(painter, requests[i].font, requests[i].text, style);
        const bool glyphOut = part != InkPart::Shadow && ink.glyph.Any();
        const bool shadowOut = part != InkPart::Glyph && ink.shadow.Any();
        if (!glyphOut && !shadowOut) return true;
        const auto failed = characters.begin() + std::ptrdiff_t(i);
        std::rotate(characters.begin(), failed, failed + 1);
        return false;
    };
    const std::size_t first = std::min(kAskedFirst, requests.size());
    painter.Prepare(std::span(requests).first(first));
    for (std::size_t i = 0; i < first; ++i)
        if (!fits(i)) return false;
    painter.Prepare(std::span(requests).subspan(first));
    for (std::size_t i = first; i < requests.size(); ++i)
        if (!fits(i)) return false;
    return true;
}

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
    platform::RecoverFolders(gamefolder::GameFileFolders(gameFolder), prompts);
    SheetBuildReport report;
    prompts.ShowMessage(kStartMessage);
    const QString path = gamefolder::GamePath(gameFolder, gamefolder::kTableFile);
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
        prompts.ShowLongMessage(
            MissingGlyphsMessage(report.missingGlyphs, DescribeStyleFonts(style),
                                 kMissingGlyphsListed),
            MissingGlyphsList(report.missingGlyphs));
    if (GlyphsOutside(report.outsideInk) > 0)
        prompts.ShowLongMessage(
            OutsideInkMessage(report.outsideInk, DescribeStyleFonts(style), kMissingGlyphsListed),
            OutsideInkList(report.outsideInk));
    return report;
}

}  // namespace glyphkiln
