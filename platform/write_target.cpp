/*
 * Follows the symbolic links at a path one at a time and returns the regular file at their end, or
 * throws an Error saying why that file may not be written. WriteTarget gathers each link with its
 * owner on the way, since the owners can be compared only once the final file is known.
 */
#include "platform/write_target.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <vector>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;

QString UserName(uid_t uid) {
    const struct passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

[[noreturn]] void Refuse(const QString& link, const QString& leadsTo, const QString& why) {
    throw Error(PlatformTexts::tr("Cannot write through \"%1\": it is a symbolic link to \"%2\", "
                                  "%3. A link is written through only to a regular file owned "
                                  "by the link's owner. Nothing was changed")
                    .arg(FullPath(link), QDir::toNativeSeparators(leadsTo), why));
}

// Where a link leads, as a path: its text read relative to the folder that holds it.
QString LinkDestination(const QString& link) {
    const QByteArray native = QFile::encodeName(link);
    std::vector<char> text(4096);
    // readlink cuts a long text without an error and adds no terminator, so a completely filled
    // buffer counts as a failure, reported as an empty path.
    const ssize_t n = ::readlink(native.constData(), text.data(), text.size());
    if (n < 0 || std::size_t(n) >= text.size()) return {};
    const QString target = QFile::decodeName(QByteArray(text.data(), qsizetype(n)));
    if (QDir::isAbsolutePath(target)) return QDir::cleanPath(target);
    // cleanPath resolves ".." as text only, so the folder's own links are resolved first. With /g
    // leading to /mnt/game, a link /g/save reading "../x" means /mnt/x, not /x.
    const QFileInfo folder(QFileInfo(link).absolutePath());
    const QString base = folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath()
                                                              : folder.canonicalFilePath();
    return QDir::cleanPath(QDir(base).filePath(target));
}

}  // namespace

QString WriteTarget(const QString& path) {
    struct stat st {};
    // A path where nothing stands comes back unchanged too, so a new file can be created there.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    struct Link {
        QString path;
        uid_t owner;
    };
    std::vector<Link> links;
    QString current = path;
    while (S_ISLNK(st.st_mode)) {
        // Also ends a circle of links: after 40 have been gathered, the next one is refused.
        if (int(links.size()) == kMostLinks) Refuse(path, current, SystemReason(ELOOP));
        links.push_back({current, st.st_uid});
        current = LinkDestination(current);
        if (current.isEmpty() || ::lstat(QFile::encodeName(current).constData(), &st) != 0)
            Refuse(path, current, PlatformTexts::tr("where nothing stands"));
    }
    if (!S_ISREG(st.st_mode))
        Refuse(path, current, PlatformTexts::tr("which is %1").arg(KindOfFileName(st.st_mode)));
    // `st` now describes the final file. If it belongs to user 1000, one link owned by user 1001
    // anywhere in the chain is enough to refuse.
    for (const Link& link : links) {
        if (link.owner == st.st_uid) continue;
        Refuse(path, current,
               PlatformTexts::tr("a file of user %1, while the link \"%2\" belongs to user %3")
                   .arg(UserName(st.st_uid), FullPath(link.path), UserName(link.owner)));
    }
    return current;
}

}  // namespace platform
