#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "history/job_manifest.h"

namespace history {

/// Which jobs of a history stand applied and which undos a redo can take back, replayed from the
/// manifests oldest first: a change is applied and ends what could be redone; an undo takes its
/// target off and can be redone; a redo takes its undo back and stands for its job again.
struct Timeline {
    std::vector<int> applied;     // oldest first; `undo` takes the last
    std::vector<int> undone;      // the undo jobs a redo can take back, oldest first
    std::map<int, int> original;  // each change or redo: the change it stands for
    /// The applied job that stands for change `number` (itself, or the redo that put it back),
    /// 0 when none does.
    int Standing(int number) const;
};
Timeline Replay(const std::vector<JobManifest>& oldestFirst);

/// One file an undo or redo puts back.
struct Restore {
    enum class Action { PutBack, Remove, Patch };
    QString path;
    Action action = Action::PutBack;
    QString kept;                    // PutBack: the kept old file in the job's folder
    std::vector<BytePatch> patches;  // Patch: the old bytes go back at these offsets
    QByteArray before;               // the digest the file must have once put back; empty: none
    QByteArray now;                  // its digest as it stands; empty: none stands there
};

/// What an undo or redo will do: which job it puts back and how, file by file.
struct RestorePlan {
    JobKind kind = JobKind::Undo;
    int job = 0;     // the job whose files are put back as they were before it
    int undoes = 0;  // the job the user undoes or redoes (for a redo, the job the undo undid)
    std::vector<Restore> restores;
    QStringList forced;  // the files put back although they changed since (--force)
};

/// A file's digest as it stands now; empty when there is no such file.
using CurrentDigest = std::function<QByteArray(const QString& path)>;

/// The undo of job `number`, or of the newest applied job. Throws a `platform::Error` (nothing
/// changed) when there is nothing to undo, the job is not in the history or not applied, or a file
/// has changed since the job (naming the file and the later job that changed it, or saying that
/// something outside the history did), unless `force`.
RestorePlan PlanUndo(const std::vector<JobManifest>& oldestFirst, std::optional<int> number,
                     const CurrentDigest& current, bool force);

/// The redo of the newest undo still standing, as `PlanUndo` refuses.
RestorePlan PlanRedo(const std::vector<JobManifest>& oldestFirst, const CurrentDigest& current,
                     bool force);

/// How much history a folder keeps: the newest jobs, at most so many and at most so many bytes of
/// kept files (the newest job is kept whatever its size, so that it can be undone).
struct HistoryLimits {
    int jobs = 20;
    std::int64_t bytes = std::int64_t(1) << 30;
};

/// The numbers of the jobs to drop, oldest first, given each job's number and bytes oldest first.
std::vector<int> JobsToDrop(const std::vector<std::pair<int, std::int64_t>>& sizesOldestFirst,
                            const HistoryLimits& limits);

}  // namespace history
