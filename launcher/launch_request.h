#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace launcher {

/// What the launcher was asked to do: which tool, and the game folder if one was named.
struct LaunchRequest {
    QString tool;
    QString folder;                  // empty: ask the user
    QStringList toolArguments = {};  // what the tool is started with: "view" for glyphkiln's view
};

/// The tools the launcher may start; each is installed beside the launcher.
const QStringList& KnownTools();

/// Reads the positional arguments: a tool name and an optional game folder; `view` (--view) asks
/// for glyphkiln's proofreading view. Throws `platform::Error` with the usage text on anything
/// else.
LaunchRequest ParseArguments(const QStringList& arguments, bool view = false);

/// The option that starts glyphkiln's view instead of its window.
inline constexpr char kViewOption[] = "view";

/// Gives `parser` the launcher's description, --help, --version and its two arguments, in the
/// language installed at the time of the call.
void DescribeCommandLine(QCommandLineParser& parser);

/// What a command line (program name first) asks for.
enum class CommandLineAnswer {
    StartTool,    // a tool and maybe a folder: the launcher needs a display
    ShowHelp,     // --help
    ShowVersion,  // --version
    ShowUsage,    // anything else: the usage on standard error
};
CommandLineAnswer AnswerTo(const QStringList& commandLine);

/// The one-line usage text, with a pointer to --help.
QString UsageText();

/// The caption the tool's own windows carry ("Glyphkiln"), used on the launcher's boxes.
QString ToolTitle(const QString& tool);

/// The absolute game folder a named path stands for: a folder itself, or the folder holding a file
/// (so a dropped "FF7.exe" works). Throws `platform::Error` when the path does not exist.
QString GameFolderOf(const QString& path);

/// Whether the folder holds the game's executable, letter case aside.
bool HoldsGame(const QString& folder);

}  // namespace launcher
