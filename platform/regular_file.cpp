/*
 * Refuses what is not a regular file or is too large, judging by mode and size alone. The check by
 * path looks these up and hands them to the check by mode, which words its error with the kind
 * found.
 */
#include "platform/regular_file.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>

#include "platform/file_errors.h"
#include "platform/platform_texts.h"

namespace platform {

QString KindOfFileName(unsigned mode) {
    // The mask drops the permission bits, so 0100644 matches S_IFREG.
    switch (mode & S_IFMT) {
        case S_IFREG:
            return PlatformTexts::tr("a file");
        case S_IFDIR:
            return PlatformTexts::tr("a folder");
        case S_IFLNK:
            return PlatformTexts::tr("a symbolic link");
        case S_IFIFO:
            return PlatformTexts::tr("a FIFO (named pipe)");
        case S_IFCHR:
        case S_IFBLK:
            return PlatformTexts::tr("a device");
        case S_IFSOCK:
            return PlatformTexts::tr("a socket");
        default:
            return PlatformTexts::tr("something that is not a file");
    }
}

void CheckRegularFile(const QString& path, std::int64_t maxBytes) {
    struct stat st {};
    // Any failure of stat() returns quietly, not just a missing file, so returning does not prove
    // the file exists.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return;
    CheckRegularMode(path, st.st_mode, st.st_size, maxBytes);
}

void CheckRegularMode(const QString& path, unsigned mode, std::int64_t size,
                      std::int64_t maxBytes) {
    if (!S_ISREG(mode))
        ThrowCannotOpen(
            path, PlatformTexts::tr("It is %1, not a regular file.").arg(KindOfFileName(mode)));
    // A size equal to the limit passes: with 100 allowed, 101 is refused.
    if (size > maxBytes)
        ThrowCannotOpen(
            path, PlatformTexts::tr("It holds %1 bytes, more than the %2 bytes it can hold here.")
                      .arg(qint64(size))
                      .arg(qint64(maxBytes)));
}

}  // namespace platform
