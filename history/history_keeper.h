#pragma once

#include <QString>
#include <memory>
#include <span>

#include "history/history_store.h"
#include "platform/session/folder_session.h"

namespace history {

/// Who ran a job, for its manifest: the program and the command or the button.
struct JobLabel {
    QString program;
    QString what;
};

/// Keeps what a job's commits replace or patch as one job of the game folder's history: the old
/// content of each replaced file as a second name of it (a copy where the file system has no hard
/// links), only the old bytes of a patch. Every commit of the session goes into the one job, which
/// enters the history when the keeper goes (or at `Finish`), so a job that fails after a commit
/// still leaves what it changed undoable.
class HistoryKeeper : public platform::CommitHook {
public:
    /// Keeps the history of `gameFolder` (a folder the session opened as the game's, and locked),
    /// reached through the session's descriptor of it, for the commits of `session`, whose commit
    /// hook it is while it lives.
    HistoryKeeper(platform::FolderSession& session, platform::FolderId gameFolder, JobLabel label,
                  JobKind kind = JobKind::Change, int target = 0);
    ~HistoryKeeper() override;
    HistoryKeeper(const HistoryKeeper&) = delete;
    HistoryKeeper& operator=(const HistoryKeeper&) = delete;

    /// Keeps the commit's old files and writes the job's manifest beside them before the files
    /// change; `Committed` names the job in the history, `Abandoned` forgets the commit again.
    void Prepared(platform::FolderSession& session,
                  std::span<const platform::FileChange> changes) override;
    void Committed(platform::FolderSession& session,
                   std::span<const platform::FileChange> changes) override;
    void Abandoned(platform::FolderSession& session) override;
    /// Writes the job's manifest and names it in the history; gives its number, 0 when the job
    /// changed nothing. Throws when the history cannot be written.
    int Finish();

private:
    platform::FolderSession& session_;
    HistoryStore store_;
    JobLabel label_;
    JobKind kind_;
    int target_;
    PendingJob& Pending();

    std::unique_ptr<PendingJob> pending_;
    std::vector<FileChange> beforePrepared_;  // the job's files before the commit being prepared
    bool finished_ = false;
};

}  // namespace history
