#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

// How often a waiting job tries the lock again.
constexpr std::chrono::milliseconds kRetryPause{25};

// The folders this process holds the lock of, with how many FolderLocks hold each: a job that calls
// another job's logic (both spacing patches in one command) must not wait on itself (two
// descriptors of one process exclude each other).
std::mutex heldMutex;
std::map<QString, int>& HeldFolders() {
    static std::map<QString, int> held;
    return held;
}

// The folder as one name, whatever path led to it, so that two spellings share one lock.
QString CanonicalFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical;
}

int OpenRetrying(const QByteArray& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The process that holds a kernel lock on this file, as /proc/locks names it; 0 where it cannot be
// known (no /proc, or a holder outside this process's view).
qint64 LockHolder(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return 0;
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

[[noreturn]] void ThrowHeld(const QString& folder, int fd) {
    const qint64 pid = LockHolder(fd);
    QString program = pid == 0 ? QString() : ProgramOf(pid);
    if (program.isEmpty()) {
        throw Error(
            PlatformTexts::tr(
                "Another job is changing the files in \"%1\". Nothing was changed; try again "
                "when it has finished.")
                .arg(FullPath(folder)));
    }
    throw Error(PlatformTexts::tr(
                    "Another job is changing the files in \"%1\": %2 (process %3) holds its lock. "
                    "Nothing was changed; try again when it has finished.")
                    .arg(FullPath(folder), program)
                    .arg(pid));
}

// Locks an open file, trying again until `wait` has passed. Returns 0, EWOULDBLOCK while another
// holds it, or the system's error number when this file cannot be locked at all.
int LockWaiting(int fd, std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EWOULDBLOCK) return err;
        if (std::chrono::steady_clock::now() >= deadline) return EWOULDBLOCK;
        std::this_thread::sleep_for(kRetryPause);
    }
}

// The folder opened to be locked itself; -1 with errno when it cannot be read.
int OpenFolder(const QString& folder) {
    return OpenRetrying(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY);
}

[[noreturn]] void ThrowNoLockFile(const QString& path, const QString& reason) {
    ThrowCannotCreate(path,
                      PlatformTexts::tr("The lock of the folder cannot be made: %1").arg(reason));
}

QString StandsThere(mode_t mode) {
    return PlatformTexts::tr("%1 stands there. Move it away and try again.")
        .arg(KindOfFileName(mode));
}

// What a lock file may be opened as: never through a link, never waiting on a FIFO.
constexpr int kLockFileFlags = O_NOFOLLOW | O_NONBLOCK;

// The lock file of a folder that cannot be locked itself, opened (made where missing) and checked
// to be a regular file; throws naming what stands there instead. Returns -1 when there is none
// and none can be made: no job can replace a file in such a folder.
int OpenLockFile(const QString& folder) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(kFolderLockFile));
    const QByteArray native = QFile::encodeName(path);
    const auto refuse = [&](const QString& reason) { ThrowNoLockFile(path, reason); };
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = OpenRetrying(native, O_RDWR | kLockFileFlags);
        if (fd < 0 && errno == EACCES) fd = OpenRetrying(native, O_RDONLY | kLockFileFlags);
        if (fd < 0 && errno == ENOENT)
            fd = OpenRetrying(native, O_RDWR | O_CREAT | O_EXCL | kLockFileFlags, 0644);
        if (fd < 0) {
            const int err = errno;
            if (err == EEXIST) continue;  // made by another job meanwhile: open that one
            struct stat there {};
            if (::lstat(native.constData(), &there) == 0 && !S_ISREG(there.st_mode)) {
                refuse(StandsThere(there.st_mode));
            }
            if (err == EACCES || err == EROFS || err == ENOENT) return -1;
            refuse(SystemReason(err));
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            const int err = errno;
            ::close(fd);
            refuse(S_ISREG(st.st_mode) ? SystemReason(err) : StandsThere(st.st_mode));
        }
        return fd;
    }
    ThrowNoLockFile(path, SystemReason(EEXIST));
}

}  // namespace

FolderLock::FolderLock(const QStringList& folders, std::chrono::milliseconds wait) {
    QStringList ordered;
    for (const QString& folder : folders) ordered.append(CanonicalFolder(folder));
    ordered.sort();
    ordered.removeDuplicates();
    try {
        for (const QString& folder : ordered) Take(folder, wait);
    } catch (...) {
        Release();
        throw;
    }
}

void FolderLock::Take(const QString& folder, std::chrono::milliseconds wait) {
    {
        const std::lock_guard guard(heldMutex);
        if (auto held = HeldFolders().find(folder); held != HeldFolders().end()) {
            ++held->second;
            folders_.push_back(folder);
            return;
        }
    }
    int fd = OpenFolder(folder);
    if (fd < 0) {
        const int err = errno;
        // A missing folder has no files to change; the job's own open says what is missing.
        if (err == ENOENT || err == ENOTDIR) {
            CheckFolderNameIsText(folder);
            return;
        }
        fd = OpenLockFile(folder);
        if (fd < 0) return;
    }
    int err = LockWaiting(fd, wait);
    if (err != 0 && err != EWOULDBLOCK) {
        // A file system without locks on folders (some network ones): the lock file instead.
        ::close(fd);
        fd = OpenLockFile(folder);
        if (fd < 0) return;
        err = LockWaiting(fd, wait);
    }
    if (err != 0) {
        const auto closeFirst = [fd] { ::close(fd); };
        if (err == EWOULDBLOCK) {
            try {
                ThrowHeld(folder, fd);
            } catch (...) {
                closeFirst();
                throw;
            }
        }
        closeFirst();
        throw Error(PlatformTexts::tr("The files in \"%1\" cannot be locked: %2")
                        .arg(FullPath(folder), SystemReason(err)));
    }
    descriptors_.push_back(fd);
    const std::lock_guard guard(heldMutex);
    ++HeldFolders()[folder];
    folders_.push_back(folder);
}

FolderLock::FolderLock(const QString& folder, std::chrono::milliseconds wait)
    : FolderLock(QStringList{folder}, wait) {}

FolderLock::~FolderLock() { Release(); }

void FolderLock::Release() {
    {
        const std::lock_guard guard(heldMutex);
        for (const QString& folder : folders_)
            if (--HeldFolders()[folder] == 0) HeldFolders().erase(folder);
        folders_.clear();
    }
    // Released in the reverse order of taking.
    while (!descriptors_.empty()) {
        ::close(descriptors_.back());
        descriptors_.pop_back();
    }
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
                 QDir::toNativeSeparators(QFileInfo(badPart).absolutePath())));
}

}  // namespace platform
