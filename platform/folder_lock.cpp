#include "platform/folder_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <mutex>

#include "platform/error.h"
#include "platform/platform_texts.h"
#include "platform/whole_file.h"

namespace platform {

namespace {

// The folders this process holds the lock of, with how many FolderLocks hold each: a job that calls
// another job's logic (both spacing patches in one command) must not wait on itself.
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

[[noreturn]] void ThrowHeld(const QString& folder, const QLockFile& lock) {
    qint64 pid = 0;
    QString hostname;
    QString program;
    if (!lock.getLockInfo(&pid, &hostname, &program)) {
        throw Error(
            PlatformTexts::tr(
                "Another job is changing the files in \"%1\". Nothing was changed; try again "
                "when it has finished.")
                .arg(FullPath(folder)));
    }
    if (program.isEmpty()) program = PlatformTexts::tr("another program");
    throw Error(PlatformTexts::tr(
                    "Another job is changing the files in \"%1\": %2 (process %3) holds its lock. "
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
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kFolderLockFile));
    // A job may run for minutes; only a lock whose process is gone is stale.
    lock->setStaleLockTime(std::chrono::milliseconds::zero());
    if (lock->tryLock(wait)) {
        locks_.push_back(std::move(lock));
        const std::lock_guard guard(heldMutex);
        ++HeldFolders()[folder];
        folders_.push_back(folder);
        return;
    }
    switch (lock->error()) {
        case QLockFile::LockFailedError:
            ThrowHeld(folder, *lock);
        case QLockFile::PermissionError:
            // No job can replace a file here; in-place changes go ahead without the lock.
            return;
        default:
            throw Error(QStringLiteral("Cannot create file \"%1\". %2")
                            .arg(FullPath(QDir(folder).filePath(kFolderLockFile)),
                                 PlatformTexts::tr("The lock of the folder cannot be made.")));
    }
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
    while (!locks_.empty()) locks_.pop_back();
}

}  // namespace platform
