// The session's locks: the kernel's flock on each folder itself (or on a lock file in a folder
// that may only be entered), which ends with its holder however it ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <thread>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/regular_file.h"
#include "platform/session/session_state.h"

namespace platform {

namespace {

// How often a waiting job tries the lock again.
constexpr std::chrono::milliseconds kRetryPause{25};

// The process that holds a kernel lock on this file, as /proc/locks names it; 0 where it cannot be
// known (no /proc, or a holder outside this process's view).
qint64 LockHolder(Env& env, int fd) {
    struct stat st {};
    if (env.StatAt(fd, "", &st, AT_EMPTY_PATH) != 0) return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly)) return 0;
    const QString wanted = QStringLiteral("%1:%2:%3")
                               .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(quint64(st.st_ino));
    // "1: FLOCK  ADVISORY  WRITE 4711 08:01:1234 0 EOF"; a waiter's line has "->" after the number.
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(u' ', Qt::SkipEmptyParts);
        const qsizetype at = fields.indexOf(wanted);
        if (at < 1 || fields.contains(QStringLiteral("->"))) continue;
        bool number = false;
        const qint64 pid = fields.at(at - 1).toLongLong(&number);
        if (number && pid > 0) return pid;
    }
    return 0;
}

// The program's name: its "comm", cut to 15 bytes by the kernel, so the first argument's file name
// where that begins with it.
QString ProgramOf(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return {};
    const QString name = QString::fromLocal8Bit(comm.readAll()).trimmed();
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!name.isEmpty() && commandLine.open(QIODevice::ReadOnly)) {
        const QString first =
            QFileInfo(QFile::decodeName(commandLine.readLine(4096).split('\0').constFirst()))
                .fileName();
        if (first.startsWith(name)) return first;
    }
    return name;
}

[[noreturn]] void ThrowHeld(Env& env, const QString& folder, int fd) {
    const qint64 pid = LockHolder(env, fd);
    const QString program = pid == 0 ? QString() : ProgramOf(pid);
    if (program.isEmpty()) {
        throw Error(PlatformTexts::tr(
                        "Another job is changing the files in \"%1\". Nothing was changed; try "
                        "again when it has finished.")
                        .arg(FullPath(folder)),
                    ErrorKind::Held);
    }
    throw Error(PlatformTexts::tr(
                    "Another job is changing the files in \"%1\": %2 (process %3) holds its lock. "
                    "Nothing was changed; try again when it has finished.")
                    .arg(FullPath(folder), program)
                    .arg(pid),
                ErrorKind::Held);
}

// Locks an open file, trying again until `wait` has passed. Returns 0, EWOULDBLOCK while another
// holds it, or the system's error number when this file cannot be locked at all.
int LockWaiting(Env& env, int fd, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (env.Flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        const int err = errno;
        if (err != EWOULDBLOCK) return err;
        if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
        std::this_thread::sleep_for(kRetryPause);
    }
}

[[noreturn]] void ThrowNoLockFile(const QString& path, const QString& reason, ErrorKind kind) {
    ThrowCannotCreate(
        path, PlatformTexts::tr("The lock of the folder cannot be made: %1").arg(reason), kind);
}

QString StandsThere(mode_t mode) {
    return PlatformTexts::tr("%1 stands there. Move it away and try again.")
        .arg(KindOfFileName(mode));
}

// The lock file of a folder that cannot be locked itself, opened (made where missing) never
// through a link or waiting on a FIFO, and checked to be a regular file. Returns -1 when there is
// none and none can be made: no job can replace a file in such a folder.
int OpenLockFile(Env& env, const SessionFolder& folder) {
    const QString path = QDir(folder.path).filePath(QString::fromLatin1(kFolderLockFile));
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK;
    const int at = folder.fd.get();
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = env.OpenAt(at, kFolderLockFile, O_RDWR | kFlags);
        if (fd < 0 && errno == EACCES) fd = env.OpenAt(at, kFolderLockFile, O_RDONLY | kFlags);
        if (fd < 0 && errno == ENOENT)
            fd = env.OpenAt(at, kFolderLockFile, O_RDWR | O_CREAT | O_EXCL | kFlags, 0644);
        if (fd < 0) {
            const int err = errno;
            if (err == EEXIST) continue;  // made by another job meanwhile: open that one
            struct stat there {};
            if (env.StatAt(at, kFolderLockFile, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                !S_ISREG(there.st_mode))
                ThrowNoLockFile(path, StandsThere(there.st_mode), ErrorKind::Refused);
            if (err == EACCES || err == EROFS || err == ENOENT) return -1;
            ThrowNoLockFile(path, SystemReason(err), KindOfErrno(err));
        }
        struct stat st {};
        if (env.StatAt(fd, "", &st, AT_EMPTY_PATH) != 0 || !S_ISREG(st.st_mode)) {
            const int err = errno;
            env.Close(fd);
            ThrowNoLockFile(path, S_ISREG(st.st_mode) ? SystemReason(err) : StandsThere(st.st_mode),
                            ErrorKind::Refused);
        }
        return fd;
    }
    ThrowNoLockFile(path, SystemReason(EEXIST), ErrorKind::Io);
}

}  // namespace

bool LockFolder(Env& env, SessionFolder& folder, std::chrono::milliseconds wait) {
    int fd = -1;
    int err = EBADF;
    if (!folder.pathOnly) {
        // The folder itself, through a descriptor of its own: closing it ends the lock.
        fd = env.OpenAt(folder.fd.get(), ".", O_RDONLY | O_DIRECTORY);
        if (fd >= 0) err = LockWaiting(env, fd, wait);
    }
    if (err != 0 && err != EWOULDBLOCK) {
        // A folder that may only be entered, or a file system without locks on folders: the lock
        // file instead.
        if (fd >= 0) env.Close(fd);
        fd = OpenLockFile(env, folder);
        if (fd < 0) return false;
        err = LockWaiting(env, fd, wait);
    }
    if (err != 0) {
        Descriptor closing(env, fd);
        if (err == EWOULDBLOCK) ThrowHeld(env, folder.path, fd);
        throw Error(PlatformTexts::tr("The files in \"%1\" cannot be locked: %2")
                        .arg(FullPath(folder.path), SystemReason(err)),
                    KindOfErrno(err));
    }
    folder.lock = Descriptor(env, fd);
    return true;
}

}  // namespace platform
