#include <QCoreApplication>
#include <algorithm>

#include "gamefolder/game_path.h"
#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/commandline/font_options.h"
#include "glyphkiln/proofing/table_check.h"
#include "platform/full_path.h"
#include "platform/session/folder_session.h"

namespace glyphkiln {

// Prints every finding and the counts; a table with errors fails the job, so the exit status
// says so to a script.
void ReportFindings(const std::vector<Finding>& findings, const QString& gameFolder,
                    const QString& source, bool everyKey) {
    for (const Finding& finding : findings)
        platform::PrintResult(
            finding.Line(everyKey ? Finding::KeysNamed::Every : Finding::KeysNamed::Grouped));
    const auto errors = std::ranges::count(findings, Finding::Kind::Error, &Finding::kind);
    const QString table =
        platform::FullPath(gamefolder::GamePath(gameFolder, gamefolder::kTableFile));
    // The counts in fixed words in every UI language, for scripts; where the settings came from
    // for people.
    platform::PrintResult(FindingCounts(findings, table) +
                          GlyphkilnCommandLineTexts::tr(", with %1.").arg(source));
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
    parser.addOption(folder);
    fonts.AddTo(parser);
    parser.addOption(verbose);
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        const StyleChoices choices = fonts.ChoicesFrom(parsed);
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        const bool everyKey = parsed.isSet(verbose);
        return [choices, gameFolder, everyKey, &prompts] {
            // What a stopped job left in the game folder is finished first, so the check reads
            // files that agree.
            {
                platform::FolderSession session;
                gamefolder::OpenGameFolder(session, gameFolder);
                session.Begin(prompts);
            }
            QString source;
            const GlyphStyle style = choices.StyleFor(gameFolder, source);
            ReportFindings(CheckGameTable(gameFolder, style), gameFolder, source, everyKey);
        };
    };
}

}  // namespace

platform::Command CheckCommand() {
    return {QStringLiteral("check"), GlyphkilnCommandLineTexts::tr("[options]"),
            GlyphkilnCommandLineTexts::tr(
                "Checks the game folder's \"ffff.tbl\" and the fonts a build would draw it in, "
                "and writes nothing. Prints every finding on a line of its own, starting with "
                "the key it concerns, errors first, then the counts. Exit status 0 when there "
                "are only notes, 1 when there are errors."),
            DeclareCheck};
}

}  // namespace glyphkiln
