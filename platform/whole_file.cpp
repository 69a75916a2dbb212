#include "platform/whole_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/platform_texts.h"
#include "platform/regular_file.h"
#include "platform/write_target.h"

namespace platform {

namespace {

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString CannotOpenText(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), reason);
}

[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), reason));
}

// The permission bits themselves: "WriteUser" asks access(), which always says yes to root.
constexpr mode_t kPermissionBits = 0777;

constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// Unbuffered, so that every write reaches the system at once and its failure is seen: bytes left
// in a buffer are written as the file is committed, and QSaveFile::commit() overlooks a failure of
// that last write and puts the short file in place.
constexpr QIODevice::OpenMode kSaveFileMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

// Writes every byte into the unfinished file; a failure discards it.
void WriteAll(QSaveFile& file, const QString& path, std::string_view bytes) {
    qint64 written = 0;
    while (written < qint64(bytes.size())) {
        const qint64 n = file.write(bytes.data() + written, qint64(bytes.size()) - written);
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            ThrowCannotCreate(path, reason.isEmpty() ? SystemReason(ENOSPC) : reason);
        }
        written += n;
    }
}

// A file that stands in for another (its replacement, or its pristine copy) gets that file's
// permission bits and, where the process may, its owner and group, before any byte is written: a
// root process must not take a user's save away from them, and a copy is never more readable than
// its original. An ordinary user cannot give a file away; that is no error. Returns 0 or the
// system's error number.
int TakeOwnerAndMode(int fd, const struct stat& from) {
    if (::fchown(fd, from.st_uid, from.st_gid) != 0 && ::fchown(fd, uid_t(-1), from.st_gid) != 0) {
        // Neither owner nor group could be given: the file stays the process's own.
    }
    return ::fchmod(fd, from.st_mode & kPermissionBits) == 0 ? 0 : errno;
}

void TakeOwnerAndMode(QSaveFile& file, const QString& path, const struct stat& from) {
    if (const int err = TakeOwnerAndMode(file.handle(), from)) {
        file.cancelWriting();
        ThrowCannotCreate(path, SystemReason(err));
    }
}

// The pristine copy is made block by block, so a large save or archive is not held in memory a
// second time beside the one buffer its tool keeps.
constexpr qint64 kCopyBlockBytes = 1 << 20;

// The old file of a replacement, kept under a second name (a hard link, else a copy) until the
// files that change with it are replaced too. Without an old file there is nothing to keep, and
// putting back removes the new one.
class PutBack {
public:
    explicit PutBack(QString path) : path_(std::move(path)) {
        const QByteArray from = QFile::encodeName(path_);
        struct stat old {};
        if (::lstat(from.constData(), &old) != 0) return;  // a new file: nothing to keep
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QString kept =
                QStringLiteral("%1.%2-%3.old").arg(path_).arg(::getpid()).arg(attempt);
            const QByteArray to = QFile::encodeName(kept);
            if (::link(from.constData(), to.constData()) == 0 || QFile::copy(path_, kept)) {
                kept_ = kept;
                return;
            }
            error_ = errno == 0 ? EIO : errno;
        }
    }

    bool Ready() const { return error_ == 0; }
    int Error() const { return error_; }

    /// Puts the old file back in place of the new one.
    void Restore() {
        if (kept_.isEmpty()) {
            QFile::remove(path_);
            return;
        }
        std::rename(QFile::encodeName(kept_).constData(), QFile::encodeName(path_).constData());
        kept_.clear();
    }

    /// Forgets the old file.
    void Drop() {
        if (!kept_.isEmpty()) QFile::remove(kept_);
        kept_.clear();
    }

private:
    static constexpr int kNameAttempts = 8;
    QString path_;
    QString kept_;
    int error_ = 0;
};

// What stands at a backup path that is not a regular file, for the message that refuses it.
QString WhatStandsThere(const QString& backup, mode_t mode) {
    if (S_ISLNK(mode)) {
        return PlatformTexts::tr(
                   "A symbolic link to \"%1\" stands there, and a backup is never written through "
                   "a link. Move it away and try again.")
            .arg(QFileInfo(backup).symLinkTarget());
    }
    return PlatformTexts::tr("It is %1, not a backup file. Move it away and try again.")
        .arg(KindOfFileName(mode));
}

// Whether a regular file stands at the backup path, looked at without following a link; throws
// when anything else stands there.
bool BackupExists(const QString& backup) {
    struct stat there {};
    if (::lstat(QFile::encodeName(backup).constData(), &there) != 0) {
        if (errno == ENOENT) return false;
        ThrowCannotCreate(backup, SystemReason(errno));
    }
    if (!S_ISREG(there.st_mode)) ThrowCannotCreate(backup, WhatStandsThere(backup, there.st_mode));
    return true;
}

// A pristine copy of a file whose length no job changes has that file's length.
void CheckBackupLength(const QString& backup, const QString& path) {
    const qint64 kept = QFileInfo(backup).size();
    const qint64 file = QFileInfo(path).size();
    if (kept == file) return;
    ThrowCannotCreate(backup, PlatformTexts::tr("It holds %1 bytes and \"%2\" holds %3, so it "
                                                "cannot be its pristine copy. Move it away and try "
                                                "again.")
                                  .arg(kept)
                                  .arg(FullPath(path))
                                  .arg(file));
}

// Gives the finished copy its name only if nothing stands there, never following a link: a
// rename that refuses to replace, or where the file system lacks it, a hard link. Returns 0 or the
// system's error number.
int NameExclusively(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(source.constData(), target.constData()) != 0) return errno;
    ::unlink(source.constData());
    return 0;
}

}  // namespace

QString FullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::string ReadWholeFile(const QString& path, std::int64_t maxBytes) {
    CheckRegularFile(path, maxBytes);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Error(CannotOpenText(path, file.errorString()));
    // Read straight into the one buffer the caller keeps: no second copy of a large file. The
    // file may have grown since it was looked at, so never more than the bound is read.
    std::string bytes(size_t(std::clamp<qint64>(file.size(), 0, maxBytes)), '\0');
    qint64 got = 0;
    for (;;) {
        if (got == qint64(bytes.size())) {
            if (got > maxBytes) {
                throw Error(CannotOpenText(
                    path, PlatformTexts::tr("It holds more than the %1 bytes it can hold "
                                            "here.")
                              .arg(qint64(maxBytes))));
            }
            bytes.resize(size_t(std::min<qint64>(std::max<qint64>(2 * got, 4096), maxBytes + 1)));
        }
        const qint64 n = file.read(bytes.data() + got, qint64(bytes.size()) - got);
        if (n <= 0) break;
        got += n;
    }
    bytes.resize(size_t(got));
    if (file.error() != QFileDevice::NoError) throw Error(CannotOpenText(path, file.errorString()));
    return bytes;
}

void WriteWholeFile(const QString& path, std::string_view bytes) {
    WriteWholeFiles(std::span<const FileContent>(std::array{FileContent{path, bytes}}));
}

void WriteWholeFiles(std::span<const FileContent> files) {
    // Where each write lands, every link checked before the first write; QSaveFile replaces the
    // file a link leads to, so the link stays.
    std::vector<QString> targets;
    for (const FileContent& file : files) targets.push_back(WriteTarget(file.path));
    // Every new content is written into its unfinished file before any old file is replaced.
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const FileContent& file : files) {
        const QString& path = file.path;
        const QFileInfo info(path);
        if (info.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
        // A read-only file is the user's "do not touch"; QSaveFile would replace it for root.
        if (info.exists() && !(info.permissions() & kAnyWrite))
            ThrowCannotCreate(path, SystemReason(EACCES));
        struct stat old {};
        const bool replacing = ::stat(QFile::encodeName(path).constData(), &old) == 0;
        auto& saveFile = *written.emplace_back(std::make_unique<QSaveFile>(path));
        if (!saveFile.open(kSaveFileMode)) ThrowCannotCreate(path, saveFile.errorString());
        if (replacing) TakeOwnerAndMode(saveFile, path, old);
        WriteAll(saveFile, path, file.bytes);
    }
    if (written.size() == 1) {
        if (!written[0]->commit()) ThrowCannotCreate(files[0].path, written[0]->errorString());
        return;
    }
    // Each old file stays reachable under a second name until all are replaced, so that a failed
    // replacement can put the earlier ones back without writing a byte.
    std::vector<PutBack> putBacks;
    const auto undo = [&] {
        for (auto back = putBacks.rbegin(); back != putBacks.rend(); ++back) back->Restore();
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        PutBack& back = putBacks.emplace_back(targets[i]);
        if (!back.Ready() || !written[i]->commit()) {
            const QString reason =
                back.Ready() ? written[i]->errorString() : SystemReason(back.Error());
            back.Drop();
            putBacks.pop_back();
            undo();
            ThrowCannotCreate(files[i].path, reason);
        }
    }
    for (PutBack& back : putBacks) back.Drop();
}

void KeepPristineCopy(const QString& path, std::int64_t maxBytes, BackupLength length) {
    const QString backup = path + QStringLiteral(".bak");
    // A file there is the copy an earlier change made, if it can be.
    if (BackupExists(backup)) {
        if (length == BackupLength::SameAsFile) CheckBackupLength(backup, path);
        return;
    }
    try {
        CheckRegularFile(path, maxBytes);
    } catch (const Error& e) {
        ThrowCannotCreate(backup, e.Text());
    }
    QFile original(path);
    const auto cannotRead = [&] {
        ThrowCannotCreate(backup, CannotOpenText(path, original.errorString()));
    };
    if (!original.open(QIODevice::ReadOnly)) cannotRead();
    struct stat originalStat {};
    if (::fstat(original.handle(), &originalStat) != 0)
        ThrowCannotCreate(backup, CannotOpenText(path, SystemReason(errno)));

    // The copy is written under a fresh name of its own and named the backup only when whole.
    QTemporaryFile copy(backup + QStringLiteral(".XXXXXX"));
    if (!copy.open()) ThrowCannotCreate(backup, copy.errorString());
    if (const int err = TakeOwnerAndMode(copy.handle(), originalStat))
        ThrowCannotCreate(backup, SystemReason(err));
    std::string block(size_t(kCopyBlockBytes), '\0');
    for (;;) {
        const qint64 n = original.read(block.data(), kCopyBlockBytes);
        if (n < 0) cannotRead();
        if (n == 0) break;
        // Written straight to the descriptor, so a full disk is named by the system's own words.
        for (qint64 done = 0; done < n;) {
            const ssize_t wrote = ::write(copy.handle(), block.data() + done, size_t(n - done));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) ThrowCannotCreate(backup, SystemReason(wrote < 0 ? errno : ENOSPC));
            done += wrote;
        }
    }
    if (::fsync(copy.handle()) != 0) ThrowCannotCreate(backup, SystemReason(errno));
    if (const int err = NameExclusively(copy.fileName(), backup)) {
        // Something took the name meanwhile: a regular file is a backup, anything else is refused.
        if (err == EEXIST && BackupExists(backup)) return;
        ThrowCannotCreate(backup, SystemReason(err));
    }
    copy.setAutoRemove(false);
}

void CheckReplaceable(const QString& path) {
    WriteTarget(path);
    const QFileInfo info(path);
    if (info.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
    if (info.exists() && (!(info.permissions() & kAnyWrite) || !info.isWritable()))
        ThrowCannotCreate(path, SystemReason(EACCES));
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) ThrowCannotCreate(path, SystemReason(ENOENT));
    // QSaveFile makes its new file beside the old one.
    if (!folder.isWritable()) ThrowCannotCreate(path, SystemReason(EACCES));
}

}  // namespace platform
