#include "platform/regular_file.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>

#include "platform/error.h"
#include "platform/whole_file.h"

namespace platform {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("platform::RegularFile", text); }

[[noreturn]] void ThrowCannotOpen(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), reason));
}

}  // namespace

QString KindOfFileName(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG:
            return Tr("a file");
        case S_IFDIR:
            return Tr("a folder");
        case S_IFLNK:
            return Tr("a symbolic link");
        case S_IFIFO:
            return Tr("a FIFO (named pipe)");
        case S_IFCHR:
        case S_IFBLK:
            return Tr("a device");
        case S_IFSOCK:
            return Tr("a socket");
        default:
            return Tr("something that is not a file");
    }
}

void CheckRegularFile(const QString& path, std::int64_t maxBytes) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return;
    if (!S_ISREG(st.st_mode))
        ThrowCannotOpen(path, Tr("It is %1, not a regular file.").arg(KindOfFileName(st.st_mode)));
    if (st.st_size > maxBytes)
        ThrowCannotOpen(path, Tr("It holds %1 bytes, more than the %2 bytes it can hold here.")
                                  .arg(qint64(st.st_size))
                                  .arg(qint64(maxBytes)));
}

}  // namespace platform
