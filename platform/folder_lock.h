#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <vector>

namespace platform {

/// The lock file a job uses in a folder it cannot lock itself (one it may not read); both programs
/// use the same name, so they exclude each other too.
inline constexpr char kFolderLockFile[] = ".glyphkiln-rosterpen.lock";

/// How long a job waits for another job's lock before it gives up.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

/// One change at a time per folder: holds the lock of each folder while it lives. The locks are
/// the kernel's (flock), held by an open descriptor, so they end with their holder however it
/// ends: nothing a dead job leaves, and nothing standing at a path, can keep a folder locked.
/// Within one process a folder already held is shared, so a job may call logic that locks the
/// same folder.
class FolderLock {
public:
    /// Locks every folder (each once, in one fixed order, so two jobs that lock the same folders
    /// never wait on each other crosswise). The folder itself is locked, which needs no new file,
    /// so a read-only folder or a full disk is locked too; a folder that may not be read is locked
    /// through a lock file in it (opened without following a link or blocking, and only when it is
    /// a regular file). Waits up to `wait` for a lock another process holds, then throws an Error
    /// naming that process. A folder with nothing to lock and nothing to create in it is used
    /// without a lock; one where something else stands at the lock file is refused, naming it.
    explicit FolderLock(const QStringList& folders,
                        std::chrono::milliseconds wait = kFolderLockWait);
    /// Locks one folder, as above.
    explicit FolderLock(const QString& folder, std::chrono::milliseconds wait = kFolderLockWait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    void Take(const QString& folder, std::chrono::milliseconds wait);
    void Release();

    std::vector<int> descriptors_;  // the locked files this one opened; closing one releases it
    QStringList folders_;           // every folder it holds, taken or shared
};

/// Throws an Error saying that a folder's name is not UTF-8 text and how to rename it, when the
/// folder cannot be found because its name held bytes that are not UTF-8 (a folder unpacked from
/// a Windows archive keeps GBK bytes in its name).
void CheckFolderNameIsText(const QString& folder);

}  // namespace platform
