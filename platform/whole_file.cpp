#include "platform/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/error.h"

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
// its original. An ordinary user cannot give a file away; that is no error.
void TakeOwnerAndMode(QSaveFile& file, const QString& path, const struct stat& from) {
    const int fd = file.handle();
    if (::fchown(fd, from.st_uid, from.st_gid) != 0 && ::fchown(fd, uid_t(-1), from.st_gid) != 0) {
        // Neither owner nor group could be given: the file stays the process's own.
    }
    if (::fchmod(fd, from.st_mode & kPermissionBits) != 0) {
        const int err = errno;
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

}  // namespace

QString FullPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

std::string ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw Error(CannotOpenText(path, file.errorString()));
    std::string bytes;
    const qint64 size = file.size();
    if (file.isSequential() || size <= 0) {
        const QByteArray all = file.readAll();
        bytes.assign(all.constData(), size_t(all.size()));
    } else {
        // Read straight into the one buffer the caller keeps: no second copy of a large file.
        bytes.resize(size_t(size));
        qint64 got = 0;
        while (got < size) {
            const qint64 n = file.read(bytes.data() + got, size - got);
            if (n <= 0) break;
            got += n;
        }
        bytes.resize(size_t(got));
    }
    if (file.error() != QFileDevice::NoError) throw Error(CannotOpenText(path, file.errorString()));
    return bytes;
}

void WriteWholeFile(const QString& path, std::string_view bytes) {
    WriteWholeFiles(std::span<const FileContent>(std::array{FileContent{path, bytes}}));
}

void WriteWholeFiles(std::span<const FileContent> files) {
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
        PutBack& back = putBacks.emplace_back(files[i].path);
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

void KeepPristineCopy(const QString& path) {
    const QString backup = path + QStringLiteral(".bak");
    // A file there is the copy an earlier change made; a folder there blocks the copy.
    const QFileInfo existing(backup);
    if (existing.isDir()) ThrowCannotCreate(backup, SystemReason(EISDIR));
    if (existing.exists()) return;
    QFile original(path);
    const auto cannotRead = [&] {
        ThrowCannotCreate(backup, CannotOpenText(path, original.errorString()));
    };
    if (!original.open(QIODevice::ReadOnly)) cannotRead();
    struct stat originalStat {};
    if (::fstat(original.handle(), &originalStat) != 0)
        ThrowCannotCreate(backup, CannotOpenText(path, SystemReason(errno)));
    QSaveFile copy(backup);
    if (!copy.open(kSaveFileMode)) ThrowCannotCreate(backup, copy.errorString());
    TakeOwnerAndMode(copy, backup, originalStat);
    std::string block(size_t(kCopyBlockBytes), '\0');
    for (;;) {
        const qint64 n = original.read(block.data(), kCopyBlockBytes);
        if (n < 0) {
            copy.cancelWriting();
            cannotRead();
        }
        if (n == 0) break;
        WriteAll(copy, backup, std::string_view(block.data(), size_t(n)));
    }
    if (!copy.commit()) ThrowCannotCreate(backup, copy.errorString());
}

}  // namespace platform
