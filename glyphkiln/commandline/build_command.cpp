/*
 * Draws the two glyph sheets from a command line, or in a dry run only tells what would be
 * written. Control passes through three stages: options are declared on a parser, a reader turns
 * the parsed words into plain values, and a job made from those values does the work later. The
 * job depends on its order: folders and outputs are declared, the session begins, the style is
 * chosen, a check may end the job, and only then are sheets drawn.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <limits>
#include <optional>

#include "gamefolder/game_path.h"
#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/commandline/font_options.h"
#include "glyphkiln/commandline/script_options.h"
#include "glyphkiln/proofing/table_check.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "history/history_keeper.h"
#include "platform/session/folder_session.h"

namespace glyphkiln {

namespace {

// A dry run takes its paths from filesPlanned with at(), so that list must hold two entries; a
// finished build takes them from filesWritten with value(), which gives an empty string for an
// absent entry.
QString Summary(const SheetBuildReport& report, const QString& source, qint64 milliseconds,
                bool dryRun) {
    // 1234 ms gives "1.23", with a point in every UI language.
    const QString seconds = QString::number(double(milliseconds) / 1000.0, 'f', 2);
    // One arg() call takes all four values and replaces the markers in a single pass, so a path
    // that itself holds "%3" stays whole. The counts below use chained calls, which search text
    // already filled in, so this sentence is joined on after them.
    const QString written =
        dryRun
            ? GlyphkilnCommandLineTexts::tr(
                  "would write \"%1\" and \"%2\" (drawn in %3 s), "
                  "with %4.")
                  .arg(report.filesPlanned.at(0).path, report.filesPlanned.at(1).path, seconds,
                       source)
            : GlyphkilnCommandLineTexts::tr("wrote \"%1\" and \"%2\" in %3 s, with %4.")
                  .arg(report.filesWritten.value(0), report.filesWritten.value(1), seconds, source);
    // The counts read the same in every UI language, so that a script can take them; the rest
    // is for people.
    return QStringLiteral(
               "Codes drawn: %1, keys missing: %2, not in the font: %3, outside the "
               "cell: %4, shadow outside: %5; ")
               .arg(report.codesDrawn)
               .arg(report.keysMissing)
               .arg(report.missingGlyphs.size())
               .arg(GlyphsOutside(report.outsideInk))
               .arg(ShadowsOutside(report.outsideInk)) +
           written;
}

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareBuild(QCommandLineParser& parser) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const FontOptions fonts;
    const QCommandLineOption strict(
        QStringLiteral("strict"),
        GlyphkilnCommandLineTexts::tr(
            "Checks first, as check does, and when it finds an error (a key missing, a character "
            "the font lacks, glyph ink outside a cell, a character of the --script files without "
            "a row) prints its lines, writes nothing and exits with status 1."));
    const ScriptOptions scripts;
    parser.addOption(folder);
    fonts.AddTo(parser);
    parser.addOption(strict);
    const QCommandLineOption dryRun = platform::DryRunOption();
    parser.addOption(dryRun);
    scripts.AddTo(parser);
    // The option objects are copied into the reader, because it runs after this function has
    // returned and its locals are gone.
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        const StyleChoices choices = fonts.ChoicesFrom(parsed);
        const ScriptChoices scriptChoices = scripts.ChoicesFrom(parsed);
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);

        const bool checkFirst = parsed.isSet(strict);
        const bool dry = parsed.isSet(dryRun);
        // The job holds copies of everything but prompts, which it takes by reference and which
        // must therefore live until the job has run.
        return [choices, scriptChoices, gameFolder, checkFirst, dry, &prompts] {
            QElapsedTimer timer;
            timer.start();
            // The settings file is read under the lock and after a stopped job's replacement is
            // finished, so that the build starts from the settings its sheets will be written with
            // and no other job changes them in between. A dry run takes no lock and finishes
            // nothing.
            platform::FolderSession session;
            const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
            // The outputs are declared before Begin, the step that takes the locks and finishes a
            // stopped job's work.
            const SheetOutputs outputs = DeclareSheetOutputs(session, game);
            if (!dry) session.Begin(prompts);
            // Declared after the session it is given, so it is destroyed before that session; in a
            // dry run it stays empty.
            std::optional<history::HistoryKeeper> history;
            if (!dry)
                history.emplace(
                    session, game,
                    history::JobLabel{QStringLiteral("glyphkiln"), QStringLiteral("build")});
            QString source;
            const GlyphStyle style = choices.StyleFor(gameFolder, source);
            // One rasterisation for the job: the check's masks are the build's.
            CachedTextPainter painter;
            if (checkFirst || scriptChoices.Any()) {
                // The script check needs only the table's rows, so without --strict no glyph is
                // checked and the findings start empty.
                FolderCheck check = checkFirst ? CheckGameFolder(gameFolder, style, painter)
                                               : FolderCheck{{}, GameTableRows(gameFolder), {}};
                std::vector<Finding>& findings = check.findings;
                const std::optional<QString> scriptCounts =
                    AppendScriptFindings(scriptChoices, check.table, gameFolder, findings);
                if (checkFirst) {
                    // ReportFindings throws when there is an error, which ends the job before a
                    // sheet is drawn, in a dry run too. One error and three notes print all four
                    // lines and stop; three notes alone print nothing here and the build goes on.
                    const bool anyError = std::ranges::any_of(
                        findings, [](const Finding& f) { return f.kind == Finding::Kind::Error; });
                    if (anyError)
                        ReportFindings(ErrorsFirst(std::move(findings)), gameFolder, source, false,
                                       scriptCounts);
                } else {
                    // Without --strict the script's findings are told and the build goes on.
                    for (const Finding& finding : ErrorsFirst(std::move(findings)))
                        platform::PrintError(finding.Line());
                    if (scriptCounts) platform::PrintError(*scriptCounts);
                }
            }
            // The sheets are drawn once and written, never shown: no whole sheet is held.
            SheetBuilder builder(painter, SheetBuilder::WriteOnly{});
            // Planning gets only the folder's path, while building gets the session and the
            // outputs declared in it, through which it writes.
            const SheetBuildReport report =
                dry ? builder.PlanSheets(style, gameFolder, prompts)
                    : builder.BuildSheets(style, session, game, outputs, prompts);
            for (const platform::PlannedWrite& file : report.filesPlanned)
                platform::PrintResult(platform::PlannedWriteText(file));
            platform::PrintResult(Summary(report, source, timer.elapsed(), dry));
            if (dry) platform::PrintResult(platform::NothingWrittenText());
        };
    };
}

}  // namespace

platform::Command BuildCommand() {
    return {QStringLiteral("build"),
            GlyphkilnCommandLineTexts::tr("[options] [--script FILE|DIR [FILE|DIR]...]"),
            GlyphkilnCommandLineTexts::tr(
                "Draws every code of the game folder's \"ffff.tbl\" into the two glyph "
                "sheets and writes them as \"a.bin\" and \"b.bin\", as \"写全部字\" does."),
            DeclareBuild,
            0,
            std::numeric_limits<qsizetype>::max()};
}

}  // namespace glyphkiln
