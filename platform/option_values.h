#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include "platform/error.h"

namespace platform {

/// A command word, option or value that cannot be taken. Thrown before anything is done.
class UsageError : public Error {
public:
    using Error::Error;
};

/// The one value the option gives (empty when it is not given); an option given more than once is a
/// usage error.
QString SingleValue(const QCommandLineParser& parser, const QCommandLineOption& option);

/// `-C/--game-folder DIR`, the folder holding the game's files.
QCommandLineOption GameFolderOption();

/// `--dry-run`: every check and computation of a job that writes, printing what it would change,
/// with no lock taken and nothing written.
QCommandLineOption DryRunOption();

/// The last line of a dry run: nothing was written.
QString NothingWrittenText();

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
