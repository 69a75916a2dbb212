/*
 * Builds the user's texts for files that cannot be opened or created and throws them as Error with
 * a kind that callers can decide on. The overload taking an error number gets its reason from
 * SystemReason and its kind from KindOfErrno, so EACCES becomes Refused. CheckFolderNameIsText
 * stands apart: it throws only for a missing folder whose name was damaged in decoding.
 */
#include "platform/file_errors.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"

namespace platform {

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString CannotOpenText(const QString& path, const QString& reason) {
    // Both values go into one `arg` call, so a "%2" inside the path is not taken for the reason's
    // place.
    return QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), reason);
}

void ThrowCannotOpen(const QString& path, const QString& reason, ErrorKind kind) {
    throw Error(CannotOpenText(path, reason), kind);
}

void ThrowCannotCreate(const QString& path, const QString& reason, ErrorKind kind) {
    throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), reason), kind);
}

void ThrowCannotCreate(const QString& path, int err) {
    ThrowCannotCreate(path, SystemReason(err), KindOfErrno(err));
}

void CheckFolderNameIsText(const QString& folder) {
    // Bytes that are not UTF-8 reach us as replacement characters, naming no existing path.
    constexpr QChar kReplacement(QChar::ReplacementCharacter);
    if (!folder.contains(kReplacement) || QFileInfo::exists(folder)) return;
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    // The first part of the path that holds such bytes is the one to rename.
    const QString badPart = absolute.left(absolute.indexOf(u'/', absolute.indexOf(kReplacement)));
    throw Error(
        PlatformTexts::tr(
            "The name of the folder \"%1\" is not UTF-8 text (a folder unpacked from a Windows "
            "archive keeps GBK bytes in its name), so its files cannot be named. Rename it to "
            "UTF-8 text in its parent folder \"%2\", for example with: convmv -f GBK -t UTF-8 "
            "-r --notest <the folder>")
            .arg(QDir::toNativeSeparators(badPart),
                 QDir::toNativeSeparators(QFileInfo(badPart).absolutePath())),
        ErrorKind::NotFound);
}

}  // namespace platform
