#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/error.h"
#include "platform/prompts.h"

namespace platform {

/// The exit status of a command: done, the job failed, or the command line could not be taken.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

/// A command word, option or value that cannot be taken. Thrown before anything is done.
class UsageError : public Error {
public:
    using Error::Error;
};

/// The prompts of a run without a window: every message goes to standard error on a line of its
/// own, and the choosers answer as if cancelled.
class StderrPrompts : public Prompts {
public:
    void ShowMessage(const QString& text) override;
    void ShowError(const QString& text) override;
    bool ChooseFont(QFont& font) override;
    std::optional<QString> ChooseOpenFile() override;
};

/// A command's work, run once all its arguments have been taken.
using Job = std::function<void()>;

/// Reads a command's parsed arguments and gives the job they ask for; throws `UsageError` for
/// anything it cannot take.
using ArgumentReader = std::function<Job(const QCommandLineParser& parser, Prompts& prompts)>;

/// One command word of a program. The framework adds help and the version, parses, checks the
/// count of positional arguments and prints help; the command only declares and reads.
struct Command {
    QString word;
    QString synopsis;  // what follows the word in a usage line: "[options] SHEET.bin"
    QString summary;   // one sentence on what it does
    /// Adds the command's options and positional arguments to the parser and gives what reads
    /// them once parsed.
    std::function<ArgumentReader(QCommandLineParser& parser)> declare;
    qsizetype minPositional = 0;
    qsizetype maxPositional = 0;
};

/// A program's command words and what its help says about it.
struct CommandSet {
    QString description;  // before the list of commands
    QString windowNote;   // after it: what the program does without a command word
    std::vector<Command> commands;
};

/// Prints a line on standard output: a command's result.
void PrintResult(const QString& line);

/// Prints a line on standard error: a usage error or a failure.
void PrintError(const QString& line);

/// The program's name and version, as `--version` prints them.
QString VersionText();

/// The parser's help with the usage line naming the program by its name rather than by the path
/// it was started by, wrapped as `WrapHelpText` does.
QString HelpNamingProgram(const QCommandLineParser& parser);

/// The columns a text takes on a terminal: two for a wide character (Chinese, full-width forms),
/// one for the others.
int DisplayWidth(QStringView text);

/// A help text of Qt's layout with every line within 79 display columns: an option's or an
/// argument's description is joined again from Qt's lines and wrapped at the line-break
/// opportunities of `QTextBoundaryFinder` (between Chinese characters as well as at blanks),
/// continuing under the description's column; any other line is wrapped under its own indent.
QString WrapHelpText(const QString& help);

/// Whether these process arguments ask for the command line rather than the window: a first
/// argument that is not an option (a command word, or a wrong one), or help or the version asked
/// for anywhere.
bool WantsCommandLine(int argc, char** argv);

/// Whether a command line runs one of `drawingWords`, the command words that draw with fonts and
/// so need Qt Gui: false for help or the version asked for first or right after the word (which
/// cannot be an option's value there), where Qt Core alone answers sooner.
bool CommandDraws(int argc, char** argv, const QStringList& drawingWords);

/// Qt's offscreen platform, unless the environment already names one: a command needs no display.
void UseOffscreenPlatformUnlessSet();

/// The process arguments as texts, taken straight from `argv`.
QStringList ArgumentsOf(int argc, char** argv);

/// Runs the command that the first argument after the program names, or prints the program's
/// help or version. Returns the exit status: a usage error goes to standard error with status 2, a
/// failed job's error (the window's text) with status 1.
int RunCommandLine(const QStringList& arguments, const CommandSet& commands);

/// For a start with the window: arguments left after Qt took its own options are a usage error
/// (printed; status 2). Returns `kExitDone` when there are none.
int CheckWindowArguments(const QStringList& arguments);

/// The one value the option gives (empty when it is not given); an option given more than once is a
/// usage error.
QString SingleValue(const QCommandLineParser& parser, const QCommandLineOption& option);

/// `-C/--game-folder DIR`, the folder holding the game's files.
QCommandLineOption GameFolderOption();

/// The folder the option names, or the current folder, as an absolute path; a folder that does not
/// exist is a usage error.
QString GameFolderFrom(const QCommandLineParser& parser, const QCommandLineOption& option);

/// The whole number the option gives, `fallback` when it is not given; a value that is not a whole
/// number from `lowest` to `highest` is a usage error.
int IntegerValue(const QCommandLineParser& parser, const QCommandLineOption& option, int lowest,
                 int highest, int fallback);

/// The index in `choices` of the value the option gives (letter case aside), `fallback` when it is
/// not given; any other value is a usage error.
int ChoiceValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                const QStringList& choices, int fallback);

/// The index of a word in `choices`, letter case aside; -1 when it is none of them.
int IndexOfChoice(const QStringList& choices, const QString& word);

/// A usage error naming the option, the value given and what it takes.
UsageError BadOptionValue(const QCommandLineOption& option, const QString& value,
                          const QString& expected);

}  // namespace platform
