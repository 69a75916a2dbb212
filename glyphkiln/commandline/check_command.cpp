/*
 * Checks the game folder's table, fonts and script files, and turns the result into printed lines
 * and a success or failure. The job first finishes what a stopped job left, then picks the style,
 * gathers the findings of both checks in one list, and hands that list over sorted with errors
 * first. Failure travels as an exception thrown after everything is printed, so a caller that must
 * stop on errors, such as the strict build, needs no return value.
 */
#include <QCoreApplication>
#include <algorithm>
#include <limits>

#include "gamefolder/game_path.h"
#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/commandline/font_options.h"
#include "glyphkiln/commandline/script_options.h"
#include "glyphkiln/proofing/table_check.h"
#include "platform/full_path.h"
#include "platform/session/folder_session.h"

namespace glyphkiln {

// Prints every finding and the counts; a table with errors fails the job, so the exit status
// says so to a script.
void ReportFindings(const std::vector<Finding>& findings, const QString& gameFolder,
                    const QString& source, bool everyKey,
                    const std::optional<QString>& scriptCounts) {
    for (const Finding& finding : findings)
        platform::PrintResult(
            finding.Line(everyKey ? Finding::KeysNamed::Every : Finding::KeysNamed::Grouped));
    if (scriptCounts) platform::PrintResult(*scriptCounts);
    // Notes do not count here: two errors and five notes give 2 and fail the job, five notes alone
    // give 0 and the function returns normally.
    const auto errors = std::ranges::count(findings, Finding::Kind::Error, &Finding::kind);
    // The lookup ignores letter case when no exact match exists, so where the file system tells
    // case apart, a table stored as "FFFF.TBL" is reported under that name.
    const QString table =
        platform::FullPath(gamefolder::GamePath(gameFolder, gamefolder::kTableFile));
    // The counts in fixed words in every UI language, for scripts; where the settings came from
    // for people.
    platform::PrintResult(FindingCounts(findings, table) +
                          GlyphkilnCommandLineTexts::tr(", with %1.").arg(source));
    // This must stay the last step, since nothing after the throw would be printed and the message
    // sends the reader to the lines above.
    if (errors > 0)
        throw platform::Error(
            GlyphkilnCommandLineTexts::tr("\"%1\" has %2 errors; see the lines above.")
                .arg(table)
                .arg(errors));
}

namespace {

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareCheck(QCommandLineParser& parser) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const FontOptions fonts;
    const QCommandLineOption verbose(
        QStringLiteral("verbose"),
        GlyphkilnCommandLineTexts::tr(
            "Name every key of a finding. Without it, a finding about more than eight codes names "
            "them as ranges of codes that follow one another (C000-C0BF), the first eight, and "
            "how many more."));
    const ScriptOptions scripts;
    parser.addOption(folder);
    fonts.AddTo(parser);
    parser.addOption(verbose);
    scripts.AddTo(parser);
    // Copies of the options go into the reader, which outlives this function's locals.
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        const StyleChoices choices = fonts.ChoicesFrom(parsed);
        const ScriptChoices scriptChoices = scripts.ChoicesFrom(parsed);
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        const bool everyKey = parsed.isSet(verbose);
        return [choices, scriptChoices, gameFolder, everyKey, &prompts] {
            // What a stopped job left in the game folder is finished first, so the check reads
            // files that agree.
            {
                // The inner block ends the session before the check starts. The build keeps its
                // session until its job ends because it writes the sheets through it; the check
                // has no such need, so the folder id is dropped too.
                platform::FolderSession session;
                gamefolder::OpenGameFolder(session, gameFolder);
                session.Begin(prompts);
            }
            QString source;
            const GlyphStyle style = choices.StyleFor(gameFolder, source);
            FolderCheck check = CheckGameFolder(gameFolder, style);
            // Script findings join the table's in the same list before it is sorted, so a script
            // error is printed ahead of a note about the table. The counts stay empty when there
            // is no script line to print.
            const std::optional<QString> scriptCounts =
                AppendScriptFindings(scriptChoices, check.table, gameFolder, check.findings);
            ReportFindings(ErrorsFirst(std::move(check.findings)), gameFolder, source, everyKey,
                           scriptCounts);
        };
    };
}

}  // namespace

platform::Command CheckCommand() {
    return {QStringLiteral("check"),
            GlyphkilnCommandLineTexts::tr("[options] [--script FILE|DIR [FILE|DIR]...]"),
            GlyphkilnCommandLineTexts::tr(
                "Checks the game folder's \"ffff.tbl\" and the fonts a build would draw it in, "
                "and writes nothing in the game folder (each glyph's ink box is kept in the "
                "user's cache folder, so that the next check rasterises only new characters). "
                "Prints every finding on a line of its own, starting with "
                "the key it concerns, errors first, then the counts. With --script, also checks "
                "that every character of the translated script has a row the sheets draw. Exit "
                "status 0 when there are only notes, 1 when there are errors."),
            DeclareCheck,
            0,
            std::numeric_limits<qsizetype>::max()};
}

}  // namespace glyphkiln
