#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <vector>

namespace platform {

/// The lock file each program makes in a folder it changes; both programs use the same name, so
/// they exclude each other too.
inline constexpr char kFolderLockFile[] = ".glyphkiln-rosterpen.lock";

/// How long a job waits for another job's lock before it gives up.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

/// One change at a time per folder: holds the lock of each folder while it lives.
class FolderLock {
public:
    /// Locks every folder (each once, in one fixed order, so two jobs that lock the same folders
    /// never wait on each other crosswise). Waits up to `wait` for a lock another process holds,
    /// then throws an Error naming that process; a lock left by a process that no longer runs is
    /// taken over. A folder in which no lock file can be made (read-only) is used without one.
    explicit FolderLock(const QStringList& folders,
                        std::chrono::milliseconds wait = kFolderLockWait);
    /// Locks one folder, as above.
    explicit FolderLock(const QString& folder, std::chrono::milliseconds wait = kFolderLockWait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    std::vector<std::unique_ptr<QLockFile>> locks_;
};

}  // namespace platform
