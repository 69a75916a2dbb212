#include "platform/whole_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/platform_texts.h"
#include "platform/regular_file.h"
#include "platform/replacement.h"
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

constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// The checks before a file is written: no folder, and no file the user made read-only, which a
// rename would replace even for root.
void CheckWritable(const QString& path, const QString& target) {
    const QFileInfo info(target);
    if (info.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
    if (info.exists() && (!(info.permissions() & kAnyWrite) || !info.isWritable()))
        ThrowCannotCreate(path, SystemReason(EACCES));
}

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

// The pristine copy is made block by block, so a large save or archive is not held in memory a
// second time beside the one buffer its tool keeps.
constexpr qint64 kCopyBlockBytes = 1 << 20;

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
    // Where each write lands, every link checked before the first write; the file a link leads to
    // is replaced, so the link stays.
    std::vector<QString> targets;
    for (const FileContent& file : files) targets.push_back(WriteTarget(file.path));
    // Every new content is written whole and put on the disk before any old file is replaced.
    std::vector<std::unique_ptr<NewFile>> written;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileContent& file = files[i];
        const QString& target = targets[i];
        CheckWritable(file.path, target);
        struct stat old {};
        const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;
        auto& newFile = *written.emplace_back(std::make_unique<NewFile>(target, file.path));
        if (replacing) newFile.TakeOwnerAndMode(old);
        newFile.Write(file.bytes);
        newFile.Finish();
    }
    // A record names the files of one folder; a lone file needs none, as a rename is whole.
    const QString folder = QFileInfo(written[0]->Target()).absolutePath();
    const bool oneFolder = std::all_of(written.begin(), written.end(), [&](const auto& newFile) {
        return QFileInfo(newFile->Target()).absolutePath() == folder;
    });
    if (written.size() == 1 || !oneFolder) {
        for (const auto& newFile : written) newFile->Replace();
        return;
    }
    // Files that change together are replaced under a record naming the new files and the kept
    // old ones, so that a job killed among the renames is finished or undone by the next one.
    // A record a killed writer left is dealt with first (the new files, locked, are kept).
    RecoverFolder(folder);
    std::vector<RecordEntry> entries;
    std::optional<ReplacementRecord> record;
    try {
        for (std::size_t i = 0; i < written.size(); ++i)
            entries.push_back({QFileInfo(written[i]->Target()).fileName(), written[i]->FileName(),
                               written[i]->Inode(),
                               KeepOldFile(written[i]->Target(), files[i].path)});
        record.emplace(folder, entries);
    } catch (...) {
        for (const RecordEntry& entry : entries)
            if (!entry.oldName.isEmpty()) QFile::remove(QDir(folder).filePath(entry.oldName));
        throw;
    }
    // The record covers any order of the renames: the folder is written to the disk once after
    // them.
    for (const auto& newFile : written) {
        try {
            newFile->Replace(false);
        } catch (const Error&) {
            record->RollBack();
            throw;
        }
    }
    SyncFolder(folder);
    record->Close();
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

    // The copy is written under a temporary name of ours and named the backup only when whole.
    NewFile copy(backup);
    copy.TakeOwnerAndMode(originalStat);
    std::string block(size_t(kCopyBlockBytes), '\0');
    for (;;) {
        const qint64 n = original.read(block.data(), kCopyBlockBytes);
        if (n < 0) copy.Abandon(CannotOpenText(path, original.errorString()));
        if (n == 0) break;
        copy.Write(std::string_view(block.data(), size_t(n)));
    }
    copy.Finish();
    if (const int err = copy.NameExclusively()) {
        // Something took the name meanwhile: a regular file is a backup, anything else is refused.
        if (err == EEXIST && BackupExists(backup)) return;
        ThrowCannotCreate(backup, SystemReason(err));
    }
}

void CheckReplaceable(const QString& path) {
    WriteTarget(path);
    const QFileInfo info(path);
    if (info.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
    if (info.exists() && (!(info.permissions() & kAnyWrite) || !info.isWritable()))
        ThrowCannotCreate(path, SystemReason(EACCES));
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir()) ThrowCannotCreate(path, SystemReason(ENOENT));
    // The new file is made beside the old one.
    if (!folder.isWritable()) ThrowCannotCreate(path, SystemReason(EACCES));
}

}  // namespace platform
