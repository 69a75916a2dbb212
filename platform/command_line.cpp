/*
 * Turns process arguments into one command's job and an exit status. The tests on raw argv need no
 * Qt application object, so they can choose between window and command line beforehand.
 * RunCommandLine looks at the first argument: an option goes to RunProgramOptions, a word through
 * FindCommand to RunCommandWord, which declares, parses, reads and only then runs the job. Usage
 * errors end with status 2 before a job starts; a failed job gives 1.
 */
#include "platform/command_line.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/help_text.h"
#include "platform/platform_texts.h"

namespace platform {

namespace {

// Arguments that ask for help or the version, with or without a command word.
constexpr const char* kHelpAndVersionArguments[] = {"-h", "--help", "--help-all", "-v",
                                                    "--version"};

bool AsksForHelpOrVersion(const char* argument) {
    return std::any_of(std::begin(kHelpAndVersionArguments), std::end(kHelpAndVersionArguments),
                       [&](const char* wanted) { return std::strcmp(argument, wanted) == 0; });
}

void Print(std::FILE* stream, const QString& text) {
    // An empty text becomes a single line break, which RunProgramOptions uses as a blank line
    // between helps.
    const QByteArray bytes = (text.endsWith(u'\n') ? text : text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    // Stdout into a pipe or file is buffered, so without the flush its text could land after later
    // stderr lines.
    std::fflush(stream);
}

QCommandLineOption HelpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              PlatformTexts::tr("Show this help and exit."));
}

QCommandLineOption HelpAllOption() {
    return QCommandLineOption(
        QStringLiteral("help-all"),
        PlatformTexts::tr("Show this help and the help of every command, then exit."));
}

QCommandLineOption VersionOption() {
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                              PlatformTexts::tr("Show the program's version and exit."));
}

int ReportUsageError(const QString& who, const QString& text, const QString& helpCommand) {
    Print(stderr, who + QStringLiteral(": ") + text + u'\n' +
                      PlatformTexts::tr("Try \"%1 --help\".").arg(helpCommand));
    return kExitUsage;
}

// The pointer leads into `set.commands` and holds only while that vector is unchanged. The first
// of two equal words wins.
const Command* FindCommand(const CommandSet& set, const QString& word) {
    const auto found = std::ranges::find(set.commands, word, &Command::word);
    return found == set.commands.end() ? nullptr : &*found;
}

// Parses the arguments after the command word (the word first, where a parser expects the
// program's name) with help and the version added. Returns false when help or the version was
// asked for (and printed); throws `UsageError` for anything the parser refuses and for a count of
// positional arguments outside the command's limits.
bool ParseCommand(const Command& command, QCommandLineParser& parser,
                  const QStringList& arguments) {
    const QCommandLineOption help = HelpOption();
    const QCommandLineOption version = VersionOption();
    // QCommandLineParser refuses a name already taken, so a command's `declare` must leave h,
    // help, v and version free.
    parser.addOptions({help, version});
    // `parse` only reports, where `process` would print and end the process itself. The result
    // waits until help and the version are tested, so "--bogus --help" still prints help.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        Print(stdout, CommandHelpText(command, parser));
        return false;
    }
    if (parser.isSet(version)) {
        Print(stdout, VersionText());
        return false;
    }
    if (!parsed) throw UsageError(parser.errorText());
    const QStringList positional = parser.positionalArguments();
    // Names the first surplus argument: with a maximum of 1 and "a b", the size 2 exceeds 1 and
    // index 1 gives "b".
    if (positional.size() > command.maxPositional)
        throw UsageError(PlatformTexts::tr("Unexpected argument \"%1\".")
                             .arg(positional.at(command.maxPositional)));
    if (positional.size() < command.minPositional) {
        throw UsageError(
            PlatformTexts::tr("An argument is missing. %1")
                .arg(UsageLine(ProgramName() + u' ' + command.word + u' ' + command.synopsis)));
    }
    return true;
}

// The arguments before any command word: help, every command's help, or the version.
int RunProgramOptions(const QStringList& arguments, const CommandSet& set) {
    QCommandLineParser parser;
    const QCommandLineOption help = HelpOption();
    const QCommandLineOption helpAll = HelpAllOption();
    const QCommandLineOption version = VersionOption();
    parser.addOptions({help, helpAll, version});
    // Help and the version are given whatever else the line holds, Qt's own options included.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help) || parser.isSet(helpAll)) {
        Print(stdout, ProgramHelpText(set, parser));
        if (parser.isSet(helpAll)) {
            for (const Command& command : set.commands) {
                Print(stdout, QString());
                // A fresh parser for each command, since two commands may declare the same option
                // name. The reader that `declare` returns is dropped, as help needs the
                // declarations alone.
                QCommandLineParser commandParser;
                command.declare(commandParser);
                commandParser.addOptions({HelpOption(), VersionOption()});
                Print(stdout, CommandHelpText(command, commandParser));
            }
        }
        return kExitDone;
    }
    if (parser.isSet(version)) {
        Print(stdout, VersionText());
        return kExitDone;
    }
    // A lone "-" parses without error and gets the text about the command word; an unknown "-x"
    // gets the parser's own error.
    return ReportUsageError(
        ProgramName(),
        parsed ? PlatformTexts::tr("A command word must come first.") : parser.errorText(),
        ProgramName());
}

}  // namespace

void PrintResult(const QString& line) { Print(stdout, line); }

void PrintError(const QString& line) { Print(stderr, line); }

void StderrPrompts::ShowMessage(const QString& text) { Print(stderr, MessageBoxText(text)); }

void StderrPrompts::ShowFixedMessage(const FixedMessage& message) { ShowMessage(message.spoken); }

void StderrPrompts::ShowError(const QString& text) { Print(stderr, MessageBoxText(text)); }

bool StderrPrompts::ChooseFont(QFont& /*font*/) { return false; }

std::optional<QString> StderrPrompts::ChooseOpenFile(const QStringList& /*nameFilters*/) {
    return std::nullopt;
}

bool WantsCommandLine(int argc, char** argv) {
    if (argc < 2) return false;
    // An empty first argument has no '-' and so counts as a wrong command word, while "-platform
    // xcb" stays with the window.
    if (argv[1][0] != '-') return true;
    for (int i = 1; i < argc; ++i) {
        if (AsksForHelpOrVersion(argv[i])) return true;
    }
    return false;
}

bool CommandOpensWindow(int argc, char** argv, const QStringList& windowWords) {
    if (argc < 2 || !windowWords.contains(QString::fromLocal8Bit(argv[1]))) return false;
    return std::none_of(argv + 1, argv + argc, AsksForHelpOrVersion);
}

bool CommandDraws(int argc, char** argv, const QStringList& drawingWords) {
    if (argc < 2 || !drawingWords.contains(QString::fromLocal8Bit(argv[1]))) return false;
    // The count is tested first because argv[2] is null when the word stands alone. Help further
    // along, as in "word a --help", still gives true.
    return argc < 3 || !AsksForHelpOrVersion(argv[2]);
}

void UseOffscreenPlatformUnlessSet() {
    // Must run before the Qt application object is made, which reads this variable. One set to
    // nothing counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int RunCommandLine(const QStringList& arguments, const CommandSet& set) {
    StderrPrompts prompts;
    // `value` gives an empty text when nothing follows the program, which then ends as an unknown
    // command.
    const QString first = arguments.value(1);
    if (first.startsWith(u'-')) return RunProgramOptions(arguments, set);
    const Command* command = FindCommand(set, first);
    if (!command) {
        return ReportUsageError(
            ProgramName(), PlatformTexts::tr("Unknown command \"%1\".").arg(first), ProgramName());
    }
    return RunCommandWord(arguments, *command, prompts);
}

int RunCommandWord(const QStringList& arguments, const Command& command, Prompts& prompts) {
    const QString who = ProgramName() + u' ' + command.word;
    // Declared outside the `try` so that the job runs after it: a UsageError from declaring,
    // parsing or reading gives status 2, while the job's own errors are left to RunGuarded.
    Job job;
    try {
        QCommandLineParser parser;
        const ArgumentReader read = command.declare(parser);
        // Without the program, the command's word fills the slot the parser skips as the program's
        // name: "app word a.bin" leaves "a.bin" as the one positional argument.
        if (!ParseCommand(command, parser, arguments.mid(1))) return kExitDone;
        // The parser is destroyed before the job runs, so the job must hold copies of the values,
        // not a reference to the parser.
        job = read(parser, prompts);
    } catch (const UsageError& error) {
        return ReportUsageError(who, error.Text(), who);
    }
    return RunGuarded(prompts, job) ? kExitDone : kExitFailed;
}

int CheckWindowArguments(const QStringList& arguments) {
    if (arguments.size() < 2) return kExitDone;
    return ReportUsageError(
        ProgramName(),
        PlatformTexts::tr(
            "Unexpected argument \"%1\": a command word must come first, and the window "
            "takes only Qt's own options.")
            .arg(arguments.at(1)),
        ProgramName());
}

}  // namespace platform
