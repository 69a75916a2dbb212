#pragma once

// Jobs of their own for the tests, each a folder session as a command would open it.

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/session/folder_session.h"

namespace platform::testing {

/// Holds the locks of game folders while it lives, as another job of this process would.
class HeldFolders {
public:
    explicit HeldFolders(const QStringList& folders,
                         std::chrono::milliseconds wait = kFolderLockWait);
    explicit HeldFolders(const QString& folder, std::chrono::milliseconds wait = kFolderLockWait)
        : HeldFolders(QStringList{folder}, wait) {}

private:
    FolderSession session_;
};

/// Replaces the files together in one job, each path's folder opened as a game folder.
void ReplaceTogether(const std::vector<std::pair<QString, std::string>>& files);

/// Keeps a pristine copy of a file in a job of its own.
void KeepPristineCopy(const QString& path, std::int64_t maxBytes,
                      BackupLength length = BackupLength::Any);

/// What a job's start in the folder says it finished or undid; empty when nothing.
QString RecoverFolder(const QString& folder);

}  // namespace platform::testing
