#include "history/history_keeper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>

#include "history/history_texts.h"
#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/prompts.h"

namespace history {

HistoryKeeper::HistoryKeeper(platform::FolderSession& session, platform::FolderId gameFolder,
                             JobLabel label, JobKind kind, int target)
    : session_(session),
      store_(DescriptorPath(session.DescriptorOf(gameFolder)), IsGameFile,
             session.PathOf(gameFolder)),
      label_(std::move(label)),
      kind_(kind),
      target_(target) {
    // A job stopped between its prepared and its committed commit left its history entry beside
    // the record the session finished or put back just now: named where it stands.
    store_.AdoptStopped();
    session_.SetCommitHook(this);
}

PendingJob& HistoryKeeper::Pending() {
    if (!pending_)
        pending_ =
            std::make_unique<PendingJob>(store_, label_.program, label_.what, kind_, target_);
    return *pending_;
}

HistoryKeeper::~HistoryKeeper() {
    session_.SetCommitHook(nullptr);
    // A job that failed after a commit leaves what it changed: that still goes into the history.
    try {
        Finish();
    } catch (const platform::Error&) {
    }
}

void HistoryKeeper::Prepared(platform::FolderSession& /*session*/,
                             std::span<const platform::FileChange> changes) {
    PendingJob& pending = Pending();
    beforePrepared_ = pending.Manifest().files;
    for (const platform::FileChange& change : changes) {
        const QString path = ManifestPath(store_.Shown(store_.GameFolder()), change.path);
        if (!change.patches.empty()) {
            std::vector<BytePatch> patches;
            for (const platform::BytePatch& patch : change.patches)
                patches.push_back({patch.offset, patch.oldBytes, patch.newBytes});
            pending.NotePatched(path, change.oldDigest, change.newDigest, std::move(patches));
        } else if (change.oldDigest.isEmpty()) {
            pending.NoteCreated(path, change.newDigest);
        } else {
            pending.KeepReplacedAt(path, change.folderFd, change.keptOld, change.oldDigest,
                                   change.newDigest);
        }
    }
    // On the disk before the session writes its record: a job stopped once the record stands is
    // finished by the next, which adopts this entry too.
    pending.Stage();
}

void HistoryKeeper::Committed(platform::FolderSession& /*session*/,
                              std::span<const platform::FileChange> /*changes*/) {
    // Named in the history at once, while the session's record still stands.
    Pending().Commit();
}

void HistoryKeeper::Abandoned(platform::FolderSession& /*session*/) {
    if (pending_) pending_->Restore(std::move(beforePrepared_));
}

int HistoryKeeper::Finish() {
    if (finished_ || !pending_ || pending_->Empty()) return 0;
    finished_ = true;
    const int number = pending_->Commit();
    store_.Prune();
    return number;
}

}  // namespace history
