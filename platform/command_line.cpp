#include "platform/command_line.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/folder_lock.h"
#include "platform/platform_texts.h"

namespace platform {

namespace {

// The width of the help texts, as Qt's own option list keeps to it.
constexpr qsizetype kHelpWidth = 79;

// Arguments that ask for help or the version, with or without a command word.
constexpr const char* kHelpAndVersionArguments[] = {"-h", "--help", "--help-all", "-v",
                                                    "--version"};

bool AsksForHelpOrVersion(const char* argument) {
    return std::any_of(std::begin(kHelpAndVersionArguments), std::end(kHelpAndVersionArguments),
                       [&](const char* wanted) { return std::strcmp(argument, wanted) == 0; });
}

void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = (text.endsWith(u'\n') ? text : text + u'\n').toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

QString ProgramName() { return QCoreApplication::applicationName(); }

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

// Qt's own words for the usage line, so that Qt's translation of them applies.
QString UsageLine(const QString& synopsis) {
    return QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(synopsis);
}

// The parser's help with our usage line in place of its first line, which names the program
// the way it was started.
QString WithUsageLine(const QString& helpText, const QString& synopsis) {
    // A blank line after the usage line, as help2man wants it.
    const qsizetype lineEnd = helpText.indexOf(u'\n');
    return UsageLine(synopsis) + u'\n' + (lineEnd < 0 ? QString() : helpText.mid(lineEnd));
}

int ReportUsageError(const QString& who, const QString& text, const QString& helpCommand) {
    Print(stderr, who + QStringLiteral(": ") + text + u'\n' +
                      PlatformTexts::tr("Try \"%1 --help\".").arg(helpCommand));
    return kExitUsage;
}

const Command* FindCommand(const CommandSet& set, const QString& word) {
    const auto found = std::ranges::find(set.commands, word, &Command::word);
    return found == set.commands.end() ? nullptr : &*found;
}

// One paragraph after `prefix`, in lines of at most kHelpWidth columns broken where the line
// breaking rules allow, each further line after `indent` blanks. A piece wider than a line (a
// long path) stands alone on its line.
QString WrapParagraph(const QString& text, const QString& prefix, qsizetype indent) {
    QString wrapped = prefix;
    qsizetype column = DisplayWidth(prefix);
    bool lineHasText = false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = breaks.toNextBoundary();
        if (end < 0) end = text.size();
        const QString piece = text.mid(start, end - start);
        const qsizetype visible = DisplayWidth(QStringView(piece).trimmed());
        if (lineHasText && column + visible > kHelpWidth) {
            while (wrapped.endsWith(u' ')) wrapped.chop(1);
            wrapped += u'\n' + QString(indent, u' ');
            column = indent;
        }
        wrapped += piece;
        column += DisplayWidth(piece);
        lineHasText = true;
        start = end;
    }
    while (wrapped.endsWith(u' ')) wrapped.chop(1);
    return wrapped;
}

// The text in lines of at most kHelpWidth columns, each after `indent` blanks.
QString Wrapped(const QString& text, qsizetype indent) {
    QStringList paragraphs;
    for (const QString& paragraph : text.split(u'\n'))
        paragraphs += WrapParagraph(paragraph.simplified(), QString(indent, u' '), indent);
    return paragraphs.join(u'\n');
}

QString ProgramHelp(const CommandSet& set, QCommandLineParser& parser) {
    QString commands = PlatformTexts::tr("Commands:");
    qsizetype width = 0;
    for (const Command& command : set.commands) width = std::max(width, command.word.size());
    const qsizetype indent = width + 4;
    for (const Command& command : set.commands) {
        const QString summary = Wrapped(command.summary, indent);
        commands += u'\n' + QStringLiteral("  ") + command.word.leftJustified(width + 2) +
                    summary.mid(indent);
    }
    parser.setApplicationDescription(Wrapped(set.description, 0) + QStringLiteral("\n\n") +
                                     commands);
    const QString usage = ProgramName() + u' ' + PlatformTexts::tr("[COMMAND] [options]");
    return WrapHelpText(WithUsageLine(parser.helpText(), usage)) + u'\n' +
           Wrapped(set.windowNote, 0) + u'\n' +
           Wrapped(PlatformTexts::tr("Run \"%1 COMMAND --help\" for the options of a command.")
                       .arg(ProgramName()),
                   0);
}

// The command's help: usage line, summary, options and arguments.
QString CommandHelp(const Command& command, QCommandLineParser& parser) {
    parser.setApplicationDescription(Wrapped(command.summary, 0));
    return WrapHelpText(WithUsageLine(
        parser.helpText(), ProgramName() + u' ' + command.word + u' ' + command.synopsis));
}

// Parses the arguments after the command word (the word first, where a parser expects the
// program's name) with help and the version added. Returns false when help or the version was
// asked for (and printed); throws `UsageError` for anything the parser refuses and for a count of
// positional arguments outside the command's limits.
bool ParseCommand(const Command& command, QCommandLineParser& parser,
                  const QStringList& arguments) {
    const QCommandLineOption help = HelpOption();
    const QCommandLineOption version = VersionOption();
    parser.addOptions({help, version});
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(help)) {
        Print(stdout, CommandHelp(command, parser));
        return false;
    }
    if (parser.isSet(version)) {
        Print(stdout, VersionText());
        return false;
    }
    if (!parsed) throw UsageError(parser.errorText());
    const QStringList positional = parser.positionalArguments();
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
        Print(stdout, ProgramHelp(set, parser));
        if (parser.isSet(helpAll)) {
            for (const Command& command : set.commands) {
                Print(stdout, QString());
                QCommandLineParser commandParser;
                command.declare(commandParser);
                commandParser.addOptions({HelpOption(), VersionOption()});
                Print(stdout, CommandHelp(command, commandParser));
            }
        }
        return kExitDone;
    }
    if (parser.isSet(version)) {
        Print(stdout, VersionText());
        return kExitDone;
    }
    return ReportUsageError(
        ProgramName(),
        parsed ? PlatformTexts::tr("A command word must come first.") : parser.errorText(),
        ProgramName());
}

}  // namespace

void PrintResult(const QString& line) { Print(stdout, line); }

void PrintError(const QString& line) { Print(stderr, line); }

QString VersionText() { return ProgramName() + u' ' + QCoreApplication::applicationVersion(); }

QString HelpNamingProgram(const QCommandLineParser& parser) {
    return WrapHelpText(
        parser.helpText().replace(QCoreApplication::arguments().constFirst(), ProgramName()));
}

int DisplayWidth(QStringView text) {
    int width = 0;
    for (const char32_t code : text.toUcs4()) {
        // The East Asian wide and full-width ranges.
        const bool wide =
            (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
            (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
            (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

QString WrapHelpText(const QString& help) {
    const QStringList lines = help.split(u'\n');
    // Qt pads every option's names to one past the longest, then a blank: the descriptions of
    // options and arguments start in that column, and so do Qt's continuation lines.
    static const QRegularExpression kOptionNames(
        QStringLiteral("^  (-[^ ,]+(?:, -[^ ,]+)*(?: <[^>]*>)?)"));
    qsizetype longest = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch names = kOptionNames.match(line);
        if (names.hasMatch()) longest = std::max(longest, names.capturedLength(1));
    }
    const qsizetype column = longest + 4;
    const QString blanks(column, u' ');
    const auto startsText = [&](const QString& line) {
        return longest > 0 && line.size() > column && line[column - 1] == u' ' &&
               line[column] != u' ';
    };
    const auto isEntry = [&](const QString& line) {
        return startsText(line) && line.startsWith(QStringLiteral("  ")) && line[2] != u' ';
    };
    const auto isContinuation = [&](const QString& line) {
        return startsText(line) && line.startsWith(blanks);
    };
    // Qt pads the names by characters; they line up on a terminal when padded by columns.
    int namesWidth = 0;
    for (const QString& line : lines)
        if (isEntry(line))
            namesWidth = std::max(namesWidth, DisplayWidth(line.left(column).trimmed()));
    const qsizetype textColumn = namesWidth + 4;
    QStringList wrapped;
    for (qsizetype i = 0; i < lines.size();) {
        const QString& line = lines[i++];
        if (isEntry(line)) {
            QString text = line.mid(column);
            for (QString last = text; i < lines.size() && isContinuation(lines[i]); ++i) {
                // Qt breaks a line at its last blank, which it drops, or where it has none,
                // mid-text.
                const QString next = lines[i].mid(column);
                text += (last.contains(u' ') ? QStringLiteral(" ") : QString()) + next;
                last = next;
            }
            const QString names = line.left(column).trimmed();
            const QString prefix =
                QStringLiteral("  ") + names + QString(textColumn - 2 - DisplayWidth(names), u' ');
            wrapped += WrapParagraph(text, prefix, textColumn);
        } else {
            const qsizetype indent =
                std::ranges::find_if(line, [](QChar c) { return c != u' '; }) - line.begin();
            wrapped += WrapParagraph(line.mid(indent), line.left(indent), indent);
        }
    }
    return wrapped.join(u'\n');
}

void StderrPrompts::ShowMessage(const QString& text) { Print(stderr, MessageBoxText(text)); }

void StderrPrompts::ShowError(const QString& text) { Print(stderr, MessageBoxText(text)); }

bool StderrPrompts::ChooseFont(QFont& /*font*/) { return false; }

std::optional<QString> StderrPrompts::ChooseOpenFile() { return std::nullopt; }

bool WantsCommandLine(int argc, char** argv) {
    if (argc < 2) return false;
    if (argv[1][0] != '-') return true;
    for (int i = 1; i < argc; ++i) {
        if (AsksForHelpOrVersion(argv[i])) return true;
    }
    return false;
}

bool CommandDraws(int argc, char** argv, const QStringList& drawingWords) {
    if (argc < 2 || !drawingWords.contains(QString::fromLocal8Bit(argv[1]))) return false;
    return argc < 3 || !AsksForHelpOrVersion(argv[2]);
}

void UseOffscreenPlatformUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int RunCommandLine(const QStringList& arguments, const CommandSet& set) {
    StderrPrompts prompts;
    const QString first = arguments.value(1);
    if (first.startsWith(u'-')) return RunProgramOptions(arguments, set);
    const Command* command = FindCommand(set, first);
    if (!command) {
        return ReportUsageError(
            ProgramName(), PlatformTexts::tr("Unknown command \"%1\".").arg(first), ProgramName());
    }
    const QString who = ProgramName() + u' ' + command->word;
    Job job;
    try {
        QCommandLineParser parser;
        const ArgumentReader read = command->declare(parser);
        if (!ParseCommand(*command, parser, arguments.mid(1))) return kExitDone;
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

QCommandLineOption GameFolderOption() {
    return QCommandLineOption(
        {QStringLiteral("C"), QStringLiteral("game-folder")},
        PlatformTexts::tr("The game's folder, holding its files (default: the current folder)."),
        PlatformTexts::tr("DIR"));
}

QString SingleValue(const QCommandLineParser& parser, const QCommandLineOption& option) {
    const QStringList values = parser.values(option);
    if (values.size() > 1) {
        throw UsageError(PlatformTexts::tr("--%1 is given %2 times (\"%3\"); give it once.")
                             .arg(option.names().constLast())
                             .arg(values.size())
                             .arg(values.join(QStringLiteral("\", \""))));
    }
    return values.value(0);
}

QString GameFolderFrom(const QCommandLineParser& parser, const QCommandLineOption& option) {
    if (!parser.isSet(option)) return QDir::currentPath();
    const QString value = SingleValue(parser, option);
    try {
        CheckFolderNameIsText(value);
    } catch (const Error& notText) {
        throw UsageError(notText.Text());
    }
    const QFileInfo folder(value);
    if (!folder.isDir())
        throw BadOptionValue(option, value, PlatformTexts::tr("an existing folder"));
    return folder.absoluteFilePath();
}

int IntegerValue(const QCommandLineParser& parser, const QCommandLineOption& option, int lowest,
                 int highest, int fallback) {
    if (!parser.isSet(option)) return fallback;
    const QString value = SingleValue(parser, option);
    bool whole = false;
    const int number = value.toInt(&whole);
    if (!whole || number < lowest || number > highest) {
        throw BadOptionValue(
            option, value,
            PlatformTexts::tr("a whole number from %1 to %2").arg(lowest).arg(highest));
    }
    return number;
}

int IndexOfChoice(const QStringList& choices, const QString& word) {
    for (int i = 0; i < choices.size(); ++i)
        if (choices.at(i).compare(word, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int ChoiceValue(const QCommandLineParser& parser, const QCommandLineOption& option,
                const QStringList& choices, int fallback) {
    if (!parser.isSet(option)) return fallback;
    const QString value = SingleValue(parser, option);
    const int index = IndexOfChoice(choices, value);
    if (index < 0) {
        throw BadOptionValue(
            option, value, PlatformTexts::tr("one of %1").arg(choices.join(QStringLiteral(", "))));
    }
    return index;
}

UsageError BadOptionValue(const QCommandLineOption& option, const QString& value,
                          const QString& expected) {
    return UsageError(PlatformTexts::tr("--%1 \"%2\": expected %3.")
                          .arg(option.names().constLast(), value, expected));
}

}  // namespace platform
