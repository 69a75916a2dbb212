#include "platform/error.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "platform/full_path.h"
#include "platform/platform_texts.h"

namespace platform {

namespace {

// An error number the table has no text for.
QString UnlistedErrorText(int number) { return QStringLiteral("I/O error %1").arg(number); }

// The table's text for each entry but `Unlisted`, whose text carries the system's number.
constexpr std::array<std::pair<IoCode, const char*>, 6> kIoCodeTexts{{
    {IoCode::FileNotFound, "File not found"},
    {IoCode::PathNotFound, "Invalid filename"},
    {IoCode::TooManyOpenFiles, "Too many open files"},
    {IoCode::AccessDenied, "File access denied"},
    {IoCode::ReadBeyondEnd, "Read beyond end of file"},
    {IoCode::DiskFull, "Disk full"},
}};

QString TableText(IoCode code) {
    const auto entry =
        std::ranges::find(kIoCodeTexts, code, &std::pair<IoCode, const char*>::first);
    Q_ASSERT_X(entry != kIoCodeTexts.end(), "IoError", "IoError::Unlisted makes unlisted errors");
    return entry == kIoCodeTexts.end() ? QString() : QString::fromLatin1(entry->second);
}

ErrorKind KindOfIoCode(IoCode code) {
    switch (code) {
        case IoCode::FileNotFound:
        case IoCode::PathNotFound:
            return ErrorKind::NotFound;
        case IoCode::AccessDenied:
            return ErrorKind::Refused;
        default:
            return ErrorKind::Io;
    }
}

// The table's text stays the first words, so that a user who knows "File not found" finds it.
QString TextNamingTheFile(const QString& tableText, const QString& path) {
    return PlatformTexts::tr("%1: \"%2\".").arg(tableText, FullPath(path));
}

}  // namespace

Error::Error(const QString& text, ErrorKind kind)
    : std::runtime_error(text.toStdString()), kind_(kind) {}

Error::Error(const std::string& utf8Text, ErrorKind kind)
    : std::runtime_error(utf8Text), kind_(kind) {}

ErrorKind KindOfErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return ErrorKind::NotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case ELOOP:
        case ETXTBSY:
        case EISDIR:
            return ErrorKind::Refused;
        case EWOULDBLOCK:
            return ErrorKind::Held;
        default:
            return ErrorKind::Io;
    }
}

QString Error::Text() const { return QString::fromUtf8(what()); }

IoError::IoError(IoCode code, const QString& path) : IoError(code, TableText(code), path) {}

IoError::IoError(IoCode code, const QString& tableText, const QString& path)
    : Error(TextNamingTheFile(tableText, path), KindOfIoCode(code)), code_(code) {}

IoError IoError::Unlisted(int systemNumber, const QString& path) {
    return IoError(IoCode::Unlisted, UnlistedErrorText(systemNumber), path);
}

bool EndsSentence(QChar last) {
    // Chinese text ends in the full-width forms of the ASCII marks, and in its own quotes: each
    // is judged as its ASCII twin, so a translation gets a stop exactly where its source does.
    constexpr char16_t kFullWidthFirst = 0xFF01, kFullWidthLast = 0xFF5E, kFullWidthShift = 0xFEE0;
    char16_t code = last.unicode();
    if (code >= kFullWidthFirst && code <= kFullWidthLast) code -= kFullWidthShift;
    if (code == u'“' || code == u'”' || code == u'‘' || code == u'’') code = u'"';
    return code <= u'.' || code == u'?' || code == u'。' || code == u'…';
}

QString StandardErrorText(const QString& message) {
    if (message.isEmpty() || EndsSentence(message.back())) return message;
    return message + u'.';
}

}  // namespace platform
