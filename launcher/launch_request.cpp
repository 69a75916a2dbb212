/*
 * Turns the launcher's command line into a LaunchRequest and answers the path questions that come
 * up before a tool starts. AnswerTo classifies a raw command line by running the same description
 * and the same ParseArguments checks that main later uses to get the values, so the two cannot
 * disagree about what is accepted. Refusals travel as platform::Error; for a bad command line the
 * error carries UsageText, which takes its tool names from KnownTools.
 */
#include "launcher/launch_request.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "gamefolder/game_path.h"
#include "launcher/launcher_texts.h"
#include "platform/error.h"

namespace launcher {

QString UsageText() {
    return LauncherTexts::tr(
               "Usage: run-in-game-folder %1 [GAME FOLDER]\n"
               "\"run-in-game-folder --help\" tells more.")
        .arg(KnownTools().join(u'|'));
}

const QStringList& KnownTools() {
    // Order matters: ParseArguments treats the first entry as the tool that has a view.
    static const QStringList tools{QStringLiteral("glyphkiln"), QStringLiteral("rosterpen")};
    return tools;
}

LaunchRequest ParseArguments(const QStringList& arguments, bool view) {
    // The empty test comes first because first() must not be called on an empty list. Names are
    // compared with case, so "Glyphkiln" is refused.
    if (arguments.isEmpty() || arguments.size() > 2 || !KnownTools().contains(arguments.first()))
        throw platform::Error(UsageText());
    if (view && arguments.first() != KnownTools().first())
        throw platform::Error(
            LauncherTexts::tr("--view starts glyphkiln's view; rosterpen has none.\n%1")
                .arg(UsageText()));
    // For example, {"glyphkiln", "/g"} with view set gives tool "glyphkiln", folder "/g" and
    // toolArguments {"view"}. The folder is not checked here; GameFolderOf does that.
    return {arguments.first(), arguments.size() == 2 ? arguments.last() : QString(),
            view ? QStringList{QStringLiteral("view")} : QStringList()};
}

void DescribeCommandLine(QCommandLineParser& parser) {
    parser.setApplicationDescription(LauncherTexts::tr(
        "Starts glyphkiln or rosterpen in the game's folder, the folder that holds FF7.exe, as if "
        "the program had been copied there: the program works on the game's files in that "
        "folder, and rosterpen saves the character table ffff.tbl there, where glyphkiln reads "
        "it. Without a folder, a folder chooser asks for one; a folder without FF7.exe is used "
        "only once you confirm it."));
    // Not addHelpOption(): its --help-all lists Qt's window options, which the launcher ignores.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        LauncherTexts::tr("Shows this help.")));
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QString::fromLatin1(kViewOption),
        LauncherTexts::tr("With glyphkiln: opens its proofreading view (glyphkiln view) on the "
                          "game folder instead of its window.")));
    parser.addPositionalArgument(QStringLiteral("tool"),
                                 LauncherTexts::tr("The program to start: %1.")
                                     .arg(KnownTools().join(QStringLiteral(" | "))),
                                 KnownTools().join(u'|'));
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        LauncherTexts::tr("The game's folder, or a file in it such as its FF7.exe."),
        LauncherTexts::tr("[GAME FOLDER]"));
}

CommandLineAnswer AnswerTo(const QStringList& commandLine) {
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    // parse() reports a bad option by returning false, where process() would print and exit by
    // itself.
    if (!parser.parse(commandLine)) return CommandLineAnswer::ShowUsage;
    // Help and version are tested before the positional arguments, so "--help" is answered even
    // with no tool named, and help wins when both are given.
    if (parser.isSet(QStringLiteral("help"))) return CommandLineAnswer::ShowHelp;
    if (parser.isSet(QStringLiteral("version"))) return CommandLineAnswer::ShowVersion;
    // The request itself is dropped; only whether the arguments are accepted matters here.
    try {
        ParseArguments(parser.positionalArguments(),
                       parser.isSet(QString::fromLatin1(kViewOption)));
    } catch (const platform::Error&) {
        return CommandLineAnswer::ShowUsage;
    }
    return CommandLineAnswer::StartTool;
}

QString ToolTitle(const QString& tool) {
    return tool.isEmpty() ? tool : tool.left(1).toUpper() + tool.mid(1);
}

QString GameFolderOf(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw platform::Error(
            LauncherTexts::tr("Folder not found: \"%1\"").arg(QDir::toNativeSeparators(path)));
    // A relative path is resolved against the working folder: "../game" named in /a/other becomes
    // "/a/game". cleanPath works on the text alone, so symbolic links stay in the result.
    return QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

bool HoldsGame(const QString& folder) {
    // isFile() makes a directory with the executable's name not count as the game.
    return QFileInfo(gamefolder::GamePath(folder, gamefolder::kExecutableFile)).isFile();
}

}  // namespace launcher
