#include "platform/folder_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/error.h"
#include "platform/whole_file.h"

namespace platform {

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("platform::FolderLock", text); }

// The folder as one name, whatever path led to it, so that two spellings share one lock.
QString CanonicalFolder(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(folder).absoluteFilePath() : canonical;
}

[[noreturn]] void ThrowHeld(const QString& folder, const QLockFile& lock) {
    qint64 pid = 0;
    QString hostname;
    QString program;
    if (!lock.getLockInfo(&pid, &hostname, &program)) {
        throw Error(
            Tr("Another job is changing the files in \"%1\". Nothing was changed; try again "
               "when it has finished.")
                .arg(FullPath(folder)));
    }
    if (program.isEmpty()) program = Tr("another program");
    throw Error(Tr("Another job is changing the files in \"%1\": %2 (process %3) holds its lock. "
                   "Nothing was changed; try again when it has finished.")
                    .arg(FullPath(folder), program)
                    .arg(pid));
}

}  // namespace

FolderLock::FolderLock(const QStringList& folders, std::chrono::milliseconds wait) {
    QStringList ordered;
    for (const QString& folder : folders) ordered.append(CanonicalFolder(folder));
    ordered.sort();
    ordered.removeDuplicates();
    for (const QString& folder : ordered) {
        auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kFolderLockFile));
        // A job may run for minutes; only a lock whose process is gone is stale.
        lock->setStaleLockTime(std::chrono::milliseconds::zero());
        if (lock->tryLock(wait)) {
            locks_.push_back(std::move(lock));
            continue;
        }
        switch (lock->error()) {
            case QLockFile::LockFailedError:
                ThrowHeld(folder, *lock);
            case QLockFile::PermissionError:
                // No job can change files here through a replacement; in-place changes go ahead.
                continue;
            default:
                throw Error(QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(FullPath(QDir(folder).filePath(kFolderLockFile)),
                                     Tr("The lock of the folder cannot be made.")));
        }
    }
}

FolderLock::FolderLock(const QString& folder, std::chrono::milliseconds wait)
    : FolderLock(QStringList{folder}, wait) {}

FolderLock::~FolderLock() {
    // Released in the reverse order of taking.
    while (!locks_.empty()) locks_.pop_back();
}

}  // namespace platform
