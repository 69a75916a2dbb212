#include "glyphkiln/sheets/sheet_builder.h"

#include <QCoreApplication>
#include <optional>
#include <string>
#include <utility>

#include "chartable/char_table.h"
#include "chartable/table_text_check.h"
#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/cell_ink_scan.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/fit_remedy.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheet_export.h"
#include "glyphkiln/sheets/sheet_record.h"
#include "glyphkiln/sheets/sheet_strips.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "history/history_keeper.h"
#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/gbk.h"
#include "platform/prompts.h"
#include "platform/session/folder_session.h"
#include "platform/session/whole_file.h"

namespace glyphkiln {

namespace {

const QString kStartMessage = QStringLiteral("可能需要几分钟时间,请耐心等待完成提示");
const QString kEndMessage = QStringLiteral("游戏里面的所有字符都写出来咯! ^_^ ");
const QString kMissingKeyMessage = QStringLiteral("Wrong: ");

// The walk stops at the key of the last row, so a last name it never produces would make it run
// past every code; such a table is refused before anything is cleared or written.
void RequireWalkEnd(const chartable::CharTable& table, const QString& path) {
    if (const std::optional<QString> fault = UnendingWalk(table))
        throw platform::Error(
            SheetTexts::tr("The last row of \"%1\" %2").arg(platform::FullPath(path), *fault));
}

}  // namespace

SheetBuilder::SheetBuilder()
    : ownPainter_(std::make_unique<CachedTextPainter>()), painter_(*ownPainter_) {}

SheetBuilder::SheetBuilder(TextPainter& painter, Sheets sheets)
    : painter_(painter), sheets_(std::move(sheets)) {}

SheetBuilder::SheetBuilder(TextPainter& painter, WriteOnly)
    : painter_(painter), sheets_(Sheets::OnFirstClear{}), writeOnly_(true) {}

SheetBuilder::~SheetBuilder() = default;

void SheetBuilder::Clear() { ClearSheets(sheets_); }

void SheetBuilder::WalkCodes(const chartable::CharTable& table, const TableDrawings& drawings,
                             const GlyphStyle& style, platform::Prompts& prompts,
                             SheetBuildReport& report) {
    WalkPlacedCodes(
        table, drawings, style, painter_, state_,
        [&](const std::string& key, int, bool keyMissing, std::optional<PlacedChar> placed) {
            // The character drawn before (in this build or the one before) is drawn
            // again.
            if (keyMissing) {
                prompts.ShowMessage(kMissingKeyMessage + QString::fromLatin1(key));
                ++report.keysMissing;
            }
            if (!placed) return;
            ++report.codesDrawn;
            if (placed->ink.glyph.Any() || placed->ink.shadow.Any())
                report.outsideInk.push_back({key, placed->ink, placed->text});
            // The window's whole sheets are drawn as the walk goes; a command's
            // strips once it is done, from the same placed characters.
            if (writeOnly_)
                placed_.push_back(std::move(*placed));
            else
                DrawCurrentChar(sheets_, *placed, style, painter_);
        });
}

SheetBuildReport SheetBuilder::DrawTable(const chartable::CharTable& table,
                                         const QString& tablePath, const GlyphStyle& style,
                                         platform::Prompts& prompts) {
    SheetBuildReport report;
    RequireWalkEnd(table, tablePath);
    const TableDrawings drawings = ResolveTableDrawings(table, style);
    painter_.Prepare(drawings.requests);
    if (writeOnly_)
        placed_.clear();
    else
        Clear();
    WalkCodes(table, drawings, style, prompts, report);
    report.missingGlyphs = FindMissingGlyphs(table, drawings);
    return report;
}

SheetBuildReport SheetBuilder::BuildSheets(const GlyphStyle& style, const QString& gameFolder,
                                           platform::Prompts& prompts) {
    // From the table's reading to the last sheet written, no other job changes the folder.
    platform::FolderSession session;
    const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
    const SheetOutputs outputs = DeclareSheetOutputs(session, game);
    session.Begin(prompts);
    const history::HistoryKeeper history(session, game,
                                         {QStringLiteral("glyphkiln"), QStringLiteral("写全部字")});
    return BuildSheets(style, session, game, outputs, prompts);
}

SheetBuildReport SheetBuilder::BuildSheets(const GlyphStyle& style,
                                           platform::FolderSession& session,
                                           platform::FolderId gameFolder,
                                           const SheetOutputs& outputs,
                                           platform::Prompts& prompts) {
    const Written written{&session, gameFolder, &outputs};
    return Build(style, session.PathOf(gameFolder), prompts, &written);
}

SheetBuildReport SheetBuilder::PlanSheets(const GlyphStyle& style, const QString& gameFolder,
                                          platform::Prompts& prompts) {
    return Build(style, gameFolder, prompts, nullptr);
}

SheetBuildReport SheetBuilder::Build(const GlyphStyle& style, const QString& gameFolder,
                                     platform::Prompts& prompts, const Written* written) {
    SheetBuildReport report;
    prompts.ShowFixedMessage(
        {kStartMessage,
         SheetTexts::tr(
             "This may take a few minutes; please wait for the message that it is done")});
    const QString path = gamefolder::GamePath(gameFolder, gamefolder::kTableFile);
    // Read once: the record beside the sheets names the very bytes they were drawn from. A build
    // that writes reads them through the folder its session locked, which a folder swapped in
    // at the path since cannot change.
    const std::string tableText =
        written ? written->session->Read(written->game, QString::fromLatin1(gamefolder::kTableFile),
                                         chartable::kMaxTableBytes)
                : platform::ReadWholeFile(path, chartable::kMaxTableBytes);
    QString remedy;  // what would keep the glyphs inside their cells, where some leave them
    {
        chartable::CheckTableText(tableText, path);
        chartable::CharTable table;
        table.LoadFromText(tableText);
        report = DrawTable(table, path, style, prompts);
        if (GlyphsOutside(report.outsideInk) > 0) {
            CellInkScan scan = ScanCellInk(table, style, painter_);
            remedy = GlyphRemedyText(FindFitRemedy(scan.characters, style, painter_, true));
        }
    }
    const QuantizedSheets quantized =
        writeOnly_ ? DrawSheetsInStrips(placed_, style, painter_) : QuantizeSheets(sheets_);
    placed_ = {};
    // The settings that made the sheets and, last, the record of what they were drawn from.
    const std::string settings = SettingsText(style);
    const SheetDigests digests = DigestsOf(tableText, quantized.A(), quantized.B());
    const std::string record = SheetRecordText(digests);
    if (written) {
        report.filesWritten = ExportSheets(quantized, *written->session, *written->outputs,
                                           settings, record, &digests);
        // A one-line note on shadows outside their cells rides with the end message.
        const QString shadowNote = ShadowsOutsideNote(report.outsideInk);
        const QString spokenEnd = SheetTexts::tr("Every character of the game is written! ^_^");
        prompts.ShowFixedMessage(
            {shadowNote.isEmpty() ? kEndMessage : kEndMessage + u'\r' + shadowNote,
             shadowNote.isEmpty() ? spokenEnd : spokenEnd + u'\r' + shadowNote});
    } else {
        // No end message: it says the characters are written out.
        const platform::FileContent alongside[] = {{SettingsPath(gameFolder), settings},
                                                   {SheetRecordPath(gameFolder), record}};
        report.filesPlanned =
            platform::PlanWholeFiles(SheetFiles(quantized, gameFolder, alongside));
    }
    if (!report.missingGlyphs.empty())
        prompts.ShowLongMessage(
            MissingGlyphsMessage(report.missingGlyphs, DescribeStyleFonts(style),
                                 kMissingGlyphsListed),
            MissingGlyphsList(report.missingGlyphs));
    if (GlyphsOutside(report.outsideInk) > 0)
        prompts.ShowLongMessage(OutsideInkMessage(report.outsideInk, DescribeStyleFonts(style),
                                                  kMissingGlyphsListed, remedy),
                                OutsideInkList(report.outsideInk));
    return report;
}

}  // namespace glyphkiln
