#include "platform/error.h"

#include <QCoreApplication>
#include <array>
#include <utility>

#include "platform/platform_texts.h"
#include "platform/whole_file.h"

namespace platform {

namespace {

constexpr std::array<std::pair<IoCode, const char*>, 7> kIoCodeTexts{{
    {IoCode::FileNotFound, "File not found"},
    {IoCode::PathNotFound, "Invalid filename"},
    {IoCode::TooManyOpenFiles, "Too many open files"},
    {IoCode::AccessDenied, "File access denied"},
    {IoCode::ReadBeyondEnd, "Read beyond end of file"},
    {IoCode::DiskFull, "Disk full"},
    {IoCode::InvalidNumericInput, "Invalid numeric input"},
}};

// An error number the table has no text for.
QString UnlistedErrorText(int number) { return QStringLiteral("I/O error %1").arg(number); }

// The table's text stays the first words, so that a user who knows "File not found" finds it.
QString TextNamingTheFile(const QString& tableText, const QString& path) {
    return PlatformTexts::tr("%1: \"%2\".").arg(tableText, FullPath(path));
}

}  // namespace

Error::Error(const QString& text) : std::runtime_error(text.toStdString()) {}

Error::Error(const std::string& utf8Text) : std::runtime_error(utf8Text) {}

QString Error::Text() const { return QString::fromUtf8(what()); }

IoError::IoError(IoCode code, const QString& path) : IoError(code, IoErrorText(code), path) {}

IoError::IoError(IoCode code, const QString& tableText, const QString& path)
    : Error(TextNamingTheFile(tableText, path)), code_(code) {}

IoError IoError::Unlisted(int systemNumber, const QString& path) {
    return IoError(IoCode::Unlisted, UnlistedErrorText(systemNumber), path);
}

QString IoErrorText(IoCode code) {
    for (const auto& [tableCode, text] : kIoCodeTexts)
        if (tableCode == code) return QString::fromLatin1(text);
    return UnlistedErrorText(int(code));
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
