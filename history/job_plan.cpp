/*
 * Works out, without writing anything, which files an undo or redo has to put back and which old
 * jobs to drop. `PlanUndo` and `PlanRedo` first run `Replay` over the manifests to learn which
 * jobs stand, pick one, and hand it to `PlanReverse`, which turns each of its file changes around.
 * A redo is the same reversal applied to the undo job itself. The state of the disk comes in only
 * through the `current` callback. The replay and the backward searches need the manifests in
 * rising order of number.
 */
#include "history/job_plan.h"

#include <algorithm>
#include <numeric>

#include "history/history_texts.h"
#include "platform/error.h"

namespace history {

namespace {

// The pointer leads into the caller's vector and lasts only while that vector is unchanged. Null
// when no manifest has the number.
const JobManifest* FindJob(const std::vector<JobManifest>& jobs, int number) {
    const auto found = std::ranges::find(jobs, number, &JobManifest::number);
    return found == jobs.end() ? nullptr : &*found;
}

bool Holds(const std::vector<int>& numbers, int number) {
    return std::ranges::find(numbers, number) != numbers.end();
}

void Erase(std::vector<int>& numbers, int number) { std::erase(numbers, number); }

const FileChange* FileOf(const JobManifest& job, const QString& path) {
    const auto found = std::ranges::find(job.files, path, &FileChange::path);
    return found == job.files.end() ? nullptr : &*found;
}

// The later job that made a file what it is now: the newest after `job` that left it so, else the
// newest after it that changed it at all; null when none did.
const JobManifest* LaterChange(const std::vector<JobManifest>& jobs, const JobManifest& job,
                               const QString& path, const QByteArray& now) {
    const JobManifest* changed = nullptr;
    // Walks from the newest job down and stops at `job` itself, so it relies on numbers rising
    // through the list.
    for (auto it = jobs.rbegin(); it != jobs.rend() && it->number > job.number; ++it) {
        const FileChange* file = FileOf(*it, path);
        if (!file) continue;
        // A matching digest beats a newer job: if job 3 left the content that stands now and job 4
        // left another, job 3 is named. Two empty digests match too, which finds the job that
        // removed the file.
        if (file->after == now) return &*it;
        if (!changed) changed = &*it;
    }
    return changed;
}

[[noreturn]] void RefuseChanged(const std::vector<JobManifest>& jobs, const JobManifest& job,
                                const QString& path, const QByteArray& now) {
    if (const JobManifest* later = LaterChange(jobs, job, path, now)) {
        throw platform::Error(
            HistoryTexts::tr("\"%1\" was changed after job %2 by job %3 (%4, %5): undo job %3 "
                             "first, or give --force to put back the files of job %2 all the "
                             "same. Nothing was changed")
                .arg(path)
                .arg(job.number)
                .arg(later->number)
                .arg(later->what, later->time.toLocalTime().toString(Qt::ISODate)));
    }
    throw platform::Error(
        HistoryTexts::tr("\"%1\" was changed after job %2 by something other than these tools: "
                         "give --force to put back the files of job %2 all the same. Nothing was "
                         "changed")
            .arg(path)
            .arg(job.number));
}

// Puts back the files of `job` as they were before it.
RestorePlan PlanReverse(const std::vector<JobManifest>& jobs, const JobManifest& job,
                        const CurrentDigest& current, bool force) {
    RestorePlan plan;
    plan.job = job.number;
    for (const FileChange& file : job.files) {
        Restore restore;
        restore.path = file.path;
        restore.before = file.before;
        restore.now = current(file.path);
        // An absent file has an empty digest, so a file the job removed and that is still gone
        // passes as unchanged. Without `force` the first mismatch throws, and the half-built plan
        // is simply lost.
        if (restore.now != file.after) {
            if (!force) RefuseChanged(jobs, job, file.path, restore.now);
            plan.forced << file.path;
        }
        // Patches are looked at first because a patched file has a `before` but no kept copy;
        // further down it would become a `PutBack` with no file to take.
        if (!file.patches.empty()) {
            restore.action = Restore::Action::Patch;
            restore.patches = file.patches;
        } else if (file.before.isEmpty()) {
            restore.action = Restore::Action::Remove;
        } else {
            // Covers a file the job replaced as well as one it removed: both have old content to
            // bring back.
            restore.action = Restore::Action::PutBack;
            restore.kept = file.kept;
        }
        plan.restores.push_back(std::move(restore));
    }
    return plan;
}

}  // namespace

// After change 1, undo 2 and redo 3, `applied` is {3} and `original` maps 3 to 1, so both
// `Standing(1)` and `Standing(3)` give 3. Job numbers start at 1, which leaves 0 free to mean
// none.
int Timeline::Standing(int number) const {
    for (auto it = applied.rbegin(); it != applied.rend(); ++it) {
        const auto found = original.find(*it);
        if (*it == number || (found != original.end() && found->second == number)) return *it;
    }
    return 0;
}

// Change 1, change 2, undo 3 of job 2 and redo 4 of job 3 end with `applied` {1, 4}, nothing in
// `undone`, and 4 standing for 2. The redone job goes to the end of `applied`, so the next undo
// takes it before job 1.
Timeline Replay(const std::vector<JobManifest>& oldestFirst) {
    Timeline timeline;
    std::map<int, int> undid;  // each undo: the job it took off
    for (const JobManifest& job : oldestFirst) {
        switch (job.kind) {
            case JobKind::Change:
                timeline.applied.push_back(job.number);
                timeline.undone.clear();
                timeline.original[job.number] = job.number;
                break;
            case JobKind::Undo:
                // Erasing a number that is not there does nothing, so an undo whose target has
                // been dropped from the history still replays.
                Erase(timeline.applied, job.target);
                timeline.undone.push_back(job.number);
                undid[job.number] = job.target;
                break;
            case JobKind::Redo: {
                Erase(timeline.undone, job.target);
                timeline.applied.push_back(job.number);
                // A redo stands for the change its undo took off (a pruned one: for itself).
                const auto took = undid.find(job.target);
                const int taken = took == undid.end() ? job.number : took->second;
                const auto first = timeline.original.find(taken);
                // Follows the chain back to the first change. If undo 5 takes off redo 4, which
                // stands for 2, redo 6 finds 4 through `undid` and then 2 through `original`. When
                // the history no longer holds job 2, the number itself is still used.
                timeline.original[job.number] =
                    first == timeline.original.end() ? taken : first->second;
                break;
            }
        }
    }
    return timeline;
}

RestorePlan PlanUndo(const std::vector<JobManifest>& oldestFirst, std::optional<int> number,
                     const CurrentDigest& current, bool force) {
    const Timeline timeline = Replay(oldestFirst);
    int target = 0;
    if (!number) {
        if (timeline.applied.empty()) {
            throw platform::Error(HistoryTexts::tr(
                "There is nothing to undo: every job the history holds is undone already"));
        }
        target = timeline.applied.back();
    } else {
        target = *number;
        // Has to come before the lookup below, which dereferences the result of `FindJob`.
        if (!FindJob(oldestFirst, target)) {
            throw platform::Error(
                HistoryTexts::tr("The history holds no job %1 (see the list that history gives)")
                    .arg(target));
        }
        if (Holds(timeline.undone, target)) {
            throw platform::Error(
                HistoryTexts::tr("Job %1 is an undo: redo takes it back").arg(target));
        }
        // A change that was undone and redone is undone through the redo that stands for it.
        const int standing = Holds(timeline.applied, target) ? target : timeline.Standing(target);
        if (standing == 0)
            throw platform::Error(HistoryTexts::tr("Job %1 is undone already").arg(target));
        target = standing;
    }
    // `target` is now a number from `applied`, which `Replay` fills from this same list, so
    // `FindJob` cannot give null. An older job may be undone out of order as long as its files
    // still have the digests it left.
    RestorePlan plan = PlanReverse(oldestFirst, *FindJob(oldestFirst, target), current, force);
    plan.kind = JobKind::Undo;
    // With redo 3 standing for change 1, a request to undo 1 gives `job` 3 and `undoes` 1; a
    // request without a number gives 3 for both.
    plan.undoes = number ? *number : target;
    return plan;
}

RestorePlan PlanRedo(const std::vector<JobManifest>& oldestFirst, const CurrentDigest& current,
                     bool force) {
    const Timeline timeline = Replay(oldestFirst);
    if (timeline.undone.empty()) {
        throw platform::Error(
            HistoryTexts::tr("There is nothing to redo: no undo stands since the last change"));
    }
    // The undo's own manifest records the files as they were before it, with the change in place,
    // so reversing it brings the change back.
    const JobManifest& undo = *FindJob(oldestFirst, timeline.undone.back());
    RestorePlan plan = PlanReverse(oldestFirst, undo, current, force);
    plan.kind = JobKind::Redo;
    plan.undoes = undo.target;
    return plan;
}

// With limits of 3 jobs and 100 bytes, sizes 10, 60, 50, 40 for jobs 1 to 4 drop job 1 by count.
// The other three sum to 150, so job 2 goes as well, and 90 is within the limit.
std::vector<int> JobsToDrop(const std::vector<std::pair<int, std::int64_t>>& sizesOldestFirst,
                            const HistoryLimits& limits) {
    std::vector<int> drop;
    const std::size_t count = sizesOldestFirst.size();
    // The floor of 1 keeps the newest job under a limit of zero, and stops a negative limit from
    // turning into a huge unsigned count.
    const std::size_t keptByCount = std::min(count, std::size_t(std::max(limits.jobs, 1)));
    std::size_t first = count - keptByCount;
    for (std::size_t i = 0; i < first; ++i) drop.push_back(sizesOldestFirst[i].first);
    std::int64_t bytes = std::accumulate(
        sizesOldestFirst.begin() + std::ptrdiff_t(first), sizesOldestFirst.end(), std::int64_t(0),
        [](std::int64_t sum, const auto& job) { return sum + job.second; });
    // The newest job stays whatever it holds: it is the one an undo needs first.
    while (bytes > limits.bytes && first + 1 < count) {
        bytes -= sizesOldestFirst[first].second;
        drop.push_back(sizesOldestFirst[first].first);
        ++first;
    }
    return drop;
}

}  // namespace history
