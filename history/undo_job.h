#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "history/history_keeper.h"
#include "history/job_plan.h"

namespace platform {
class Prompts;
}

namespace history {

/// What the user asked for: an undo (of job `number`, or of the newest job) or a redo.
struct RestoreRequest {
    JobKind kind = JobKind::Undo;
    std::optional<int> number;
    bool force = false;  // put back files that changed since all the same
};

/// What an undo or redo did.
struct RestoreReport {
    RestorePlan plan;
    int recordedAs = 0;    // its own number in the history
    QStringList restored;  // the files put back, full paths
};

/// Puts back the files of a job of the game folder's history as one job of its own, under the
/// folder session (its lock, its record, its recovery), and records it in the history, so that
/// nothing it replaces is lost: an undo of the newest job (or of `number`), or a redo of the newest
/// undo. Refuses, changing nothing, what `PlanUndo` and `PlanRedo` refuse, a history part of which
/// is not ours, and a kept file that is not what its job replaced.
RestoreReport RunRestore(const QString& gameFolder, const RestoreRequest& request,
                         const JobLabel& label, platform::Prompts& prompts);

/// The plan `RunRestore` would carry out, made without the folder's lock and writing nothing.
RestorePlan PlanRestore(const QString& gameFolder, const RestoreRequest& request);

}  // namespace history
