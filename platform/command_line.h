#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/option_values.h"
#include "platform/prompts.h"

namespace platform {

/// The exit status of a command: done, the job failed, or the command line could not be taken.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

/// The prompts of a run without a window: every message goes to standard error on a line of its
/// own (a fixed message in the user's language), and the choosers answer as if cancelled.
class StderrPrompts : public Prompts {
public:
    void ShowMessage(const QString& text) override;
    void ShowFixedMessage(const FixedMessage& message) override;
    void ShowError(const QString& text) override;
    bool ChooseFont(QFont& font) override;
    std::optional<QString> ChooseOpenFile(const QStringList& nameFilters) override;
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

/// Whether these process arguments ask for the command line rather than the window: a first
/// argument that is not an option (a command word, or a wrong one), or help or the version asked
/// for anywhere.
bool WantsCommandLine(int argc, char** argv);

/// Whether a command line runs one of `windowWords`, the command words that open a window of their
/// own: false when help or the version is asked for anywhere, which the command line answers.
bool CommandOpensWindow(int argc, char** argv, const QStringList& windowWords);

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

/// Runs one command: `arguments` hold the program, then the command's word and its arguments. Help
/// and usage errors as RunCommandLine gives them; a failed job's error goes to the prompts.
int RunCommandWord(const QStringList& arguments, const Command& command, Prompts& prompts);

/// For a start with the window: arguments left after Qt took its own options are a usage error
/// (printed; status 2). Returns `kExitDone` when there are none.
int CheckWindowArguments(const QStringList& arguments);

}  // namespace platform
