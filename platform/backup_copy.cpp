#include "platform/backup_copy.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/regular_file.h"
#include "platform/replacement.h"

namespace platform {

namespace {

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

}  // namespace platform
