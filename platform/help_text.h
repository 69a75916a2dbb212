#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringView>

namespace platform {

struct Command;
struct CommandSet;

/// The program's name, as its help and its messages give it.
QString ProgramName();

/// The program's name and version, as `--version` prints them.
QString VersionText();

/// `Usage: <synopsis>` in Qt's own words, so that Qt's translation of them applies.
QString UsageLine(const QString& synopsis);

/// The text in lines of at most 79 display columns, each after `indent` blanks; every line of the
/// text is a paragraph of its own.
QString WrappedText(const QString& text, qsizetype indent);

/// The program's help: the usage line, its description, the list of its command words, the
/// window note and where the options of a command are told. Sets the parser's description.
QString ProgramHelpText(const CommandSet& set, QCommandLineParser& parser);

/// A command's help: usage line, summary, options and arguments. Sets the parser's description.
QString CommandHelpText(const Command& command, QCommandLineParser& parser);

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

}  // namespace platform
