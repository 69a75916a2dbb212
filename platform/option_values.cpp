/*
 * Builds command-line options and turns the parser's strings into checked values. The readers for
 * a folder, a number and a choice share one path: an option that is not set yields its fallback at
 * once, otherwise SingleValue refuses repeats and the string is then converted and checked. A
 * value that fails is thrown as a UsageError. The parser must have parsed its arguments before a
 * reader is called.
 */
#include "platform/option_values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/file_errors.h"
#include "platform/platform_texts.h"

namespace platform {

QCommandLineOption GameFolderOption() {
    return QCommandLineOption(
        {QStringLiteral("C"), QStringLiteral("game-folder")},
        PlatformTexts::tr("The game's folder, holding its files (default: the current folder)."),
        PlatformTexts::tr("DIR"));
}

QCommandLineOption DryRunOption() {
    return QCommandLineOption(
        QStringLiteral("dry-run"),
        PlatformTexts::tr("Make every check and computation of the job and print what it would "
                          "change, without taking the folder's lock or writing anything; the exit "
                          "status is the job's."));
}

QString NothingWrittenText() { return PlatformTexts::tr("Nothing was written (--dry-run)."); }

QString SingleValue(const QCommandLineParser& parser, const QCommandLineOption& option) {
    const QStringList values = parser.values(option);
    // For "-C a -C b" the message says --game-folder is given 2 times ("a", "b"). The typed values
    // are filled in last, so a "%1" inside them is not taken for a place marker.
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
    // The error is rethrown as a UsageError with its text kept, so a caller that catches usage
    // errors gets this one too. The check comes before isDir, whose failure gives a less exact
    // message.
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
    // The fallback is not checked against the range, so it may lie outside it.
    if (!parser.isSet(option)) return fallback;
    const QString value = SingleValue(parser, option);
    bool whole = false;
    // A number too large for int also leaves `whole` false and is refused.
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
    // One arg call fills all three markers in a single pass, so a "%3" typed in the value stays as
    // typed.
    return UsageError(PlatformTexts::tr("--%1 \"%2\": expected %3.")
                          .arg(option.names().constLast(), value, expected));
}

}  // namespace platform
