/*
 * Checks how undo and redo are planned from a list of job manifests, and which old jobs the
 * history's limits drop, without real game files. A small model keeps two things in step: the jobs
 * recorded so far and a map from path to content digest. A test changes files, asks for a plan and
 * applies it, which writes the plan's digests to the map and records it as a further job that the
 * next plan sees. Order matters, since a plan fits the state it was made from. The last tests use
 * a hand-written manifest and a table of limits.
 */
#include "history/job_plan.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/testing/fixture_files.h"

namespace history {
namespace {

using platform::testing::ErrorText;

// Only digests are compared here, never contents; an empty QByteArray means that the file is
// absent.
QByteArray D(const char* content) { return DigestOf(content); }

// A history of jobs over named files whose contents are one word each, and the files as they
// stand after them.
struct World {
    std::vector<JobManifest> jobs;
    // A removed file keeps its entry with an empty digest instead of being erased, so two states
    // compare equal only if they hold the same paths.
    std::map<QString, QByteArray> files;

    // A change of `path` from its current content to `content` ("" removes it).
    void Change(std::initializer_list<std::pair<const char*, const char*>> changes,
                JobKind kind = JobKind::Change, int target = 0) {
        JobManifest job;
        // Numbers run from 1 in list order, so job n is jobs[n - 1]; the numbers the tests expect
        // rest on this.
        job.number = int(jobs.size()) + 1;
        job.what = QStringLiteral("job %1").arg(job.number);
        job.kind = kind;
        job.target = target;
        for (const auto& [name, content] : changes) {
            const QString path = QString::fromLatin1(name);
            // For a new path the lookup adds an empty entry, so `before` is empty and the job
            // counts as the file's creator.
            FileChange file{path, files[path], *content ? D(content) : QByteArray(), {}, {}};
            // Only a file that had content has an old copy to name. The name is enough, as no kept
            // file is opened here.
            if (!file.before.isEmpty()) file.kept = QStringLiteral("old-1");
            files[path] = file.after;
            job.files.push_back(file);
        }
        jobs.push_back(job);
    }
    CurrentDigest Current() const {
        // Captures the World itself, not a copy of its files: each call sees the map as it stands
        // then, and the World must outlive the function.
        return [this](const QString& path) {
            const auto found = files.find(path);
            return found == files.end() ? QByteArray() : found->second;
        };
    }
    // Carries a plan out on the files and records it as the job it is.
    void Apply(const RestorePlan& plan) {
        JobManifest job;
        job.number = int(jobs.size()) + 1;
        job.kind = plan.kind;
        job.target = plan.job;
        for (const Restore& restore : plan.restores) {
            // The old digest is taken before the next line overwrites it, so that this job can be
            // undone or redone in turn. The restore's action plays no part in the model.
            job.files.push_back({restore.path, files[restore.path], restore.before, {}, {}});
            files[restore.path] = restore.before;
        }
        jobs.push_back(job);
    }
};

TEST(JobPlan, UndoWalksBackAndRedoForwardToEveryState) {
    World world;
    world.Change({{"a.bin", "a1"}, {"b.bin", "b1"}});
    world.Change({{"FF7.exe", "e1"}});
    world.Change({{"a.bin", "a2"}, {"glyphkiln.ini", "s"}});
    const auto state3 = world.files;
    world.Apply(PlanUndo(world.jobs, std::nullopt, world.Current(), false));
    EXPECT_EQ(world.files[QStringLiteral("a.bin")], D("a1"));
    EXPECT_TRUE(world.files[QStringLiteral("glyphkiln.ini")].isEmpty());
    const auto state2 = world.files;
    // With no number given, the undo jobs themselves are passed over: job 4 undid 3, job 5 undoes
    // 2 and job 6 undoes 1.
    world.Apply(PlanUndo(world.jobs, std::nullopt, world.Current(), false));
    world.Apply(PlanUndo(world.jobs, std::nullopt, world.Current(), false));
    for (const auto& [path, digest] : world.files)
        EXPECT_TRUE(digest.isEmpty()) << path.toStdString();
    EXPECT_TRUE(ErrorText([&] {
                    PlanUndo(world.jobs, std::nullopt, world.Current(), false);
                }).contains(u"nothing to undo"));
    // The newest undo is taken back first, so the changes return in their old order: job 7 brings
    // back 1, job 8 brings back 2 and job 9 brings back 3.
    world.Apply(PlanRedo(world.jobs, world.Current(), false));
    world.Apply(PlanRedo(world.jobs, world.Current(), false));
    EXPECT_EQ(world.files, state2);
    world.Apply(PlanRedo(world.jobs, world.Current(), false));
    EXPECT_EQ(world.files, state3);
    EXPECT_TRUE(ErrorText([&] {
                    PlanRedo(world.jobs, world.Current(), false);
                }).contains(u"nothing to redo"));
    // A redone job is undone again as any other.
    world.Apply(PlanUndo(world.jobs, std::nullopt, world.Current(), false));
    EXPECT_EQ(world.files, state2);
}

TEST(JobPlan, ARedoneChangeIsUndoneByItsNumberThroughTheRedo) {
    World world;
    world.Change({{"a.bin", "a1"}});
    world.Change({{"FF7.exe", "e1"}});
    world.Apply(PlanUndo(world.jobs, std::nullopt, world.Current(), false));  // 3 undoes 2
    world.Apply(PlanRedo(world.jobs, world.Current(), false));                // 4 redoes 2
    const Timeline timeline = Replay(world.jobs);
    // Job 2 is in force again through job 4, while job 1 was never undone and stands as itself.
    EXPECT_EQ(timeline.Standing(2), 4);
    EXPECT_EQ(timeline.Standing(1), 1);
    // Asked for job 2, the plan is made from job 4, which stands for it, and `undoes` keeps the
    // number of the original change.
    const RestorePlan plan = PlanUndo(world.jobs, 2, world.Current(), false);
    EXPECT_EQ(plan.job, 4);
    EXPECT_EQ(plan.undoes, 2);
    world.Apply(plan);
    EXPECT_TRUE(world.files[QStringLiteral("FF7.exe")].isEmpty());
    EXPECT_EQ(world.files[QStringLiteral("a.bin")], D("a1"));
}

TEST(JobPlan, ANewChangeEndsWhatCouldBeRedone) {
    World world;
    world.Change({{"a.bin", "a1"}});
    world.Change({{"a.bin", "a2"}});
    world.Apply(PlanUndo(world.jobs, std::nullopt, world.Current(), false));
    // This is job 4. It ends the redo of job 3 even though it touches a different file.
    world.Change({{"FF7.exe", "e1"}});
    EXPECT_TRUE(ErrorText([&] {
                    PlanRedo(world.jobs, world.Current(), false);
                }).contains(u"nothing to redo"));
    EXPECT_EQ(PlanUndo(world.jobs, std::nullopt, world.Current(), false).job, 4);
}

TEST(JobPlan, AChangedFileRefusesNamingTheLaterJobUnlessForced) {
    World world;
    world.Change({{"a.bin", "a1"}, {"b.bin", "b1"}});
    world.Change({{"b.bin", "b2"}});
    // b.bin holds b2 while job 1 left b1. That one file refuses the whole plan, although a.bin
    // still matches.
    const QString refused = ErrorText([&] { PlanUndo(world.jobs, 1, world.Current(), false); });
    EXPECT_TRUE(refused.contains(u"\"b.bin\" was changed after job 1 by job 2"))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains(u"Nothing was changed"));
    // Force plans both files, but `forced` lists just the one whose digest differs.
    const RestorePlan forced = PlanUndo(world.jobs, 1, world.Current(), true);
    EXPECT_EQ(forced.forced, QStringList{QStringLiteral("b.bin")});
    EXPECT_EQ(forced.restores.size(), 2u);

    // Job 2 is now the newest and left b2. No later job accounts for the new digest, so the
    // refusal names no job.
    world.files[QStringLiteral("b.bin")] = D("edited by hand");
    EXPECT_TRUE(ErrorText([&] {
                    PlanUndo(world.jobs, std::nullopt, world.Current(), false);
                }).contains(u"by something other than these tools"));
}

TEST(JobPlan, UndoOfANamedJobChecksWhatItIs) {
    World world;
    world.Change({{"a.bin", "a1"}});
    world.Change({{"FF7.exe", "e1"}});
    world.Apply(PlanUndo(world.jobs, 1, world.Current(), false));  // job 3 undoes job 1
    EXPECT_TRUE(ErrorText([&] {
                    PlanUndo(world.jobs, 1, world.Current(), false);
                }).contains(u"Job 1 is undone already"));
    EXPECT_TRUE(ErrorText([&] {
                    PlanUndo(world.jobs, 3, world.Current(), false);
                }).contains(u"Job 3 is an undo"));
    EXPECT_TRUE(
        ErrorText([&] { PlanUndo(world.jobs, 9, world.Current(), false); }).contains(u"no job 9"));
    // For a redo, `job` is the undo it takes back, 3, and `undoes` is the change that undo had
    // reversed, 1.
    const RestorePlan redo = PlanRedo(world.jobs, world.Current(), false);
    EXPECT_EQ(redo.job, 3);
    EXPECT_EQ(redo.undoes, 1);
}

TEST(JobPlan, EachKindOfChangeIsPutBackItsOwnWay) {
    // The three files differ in what was recorded: a kept copy, no earlier content, or only the
    // changed bytes. The action follows from that.
    JobManifest job{1,
                    {},
                    {},
                    {},
                    0,
                    {},
                    JobKind::Change,
                    0,
                    {{QStringLiteral("a.bin"), D("old"), D("new"), QStringLiteral("old-1"), {}},
                     {QStringLiteral("glyphkiln.ini"), {}, D("made"), {}, {}},
                     {QStringLiteral("FF7.exe"), D("e0"), D("e1"), {}, {{4, "\x01", "\x02"}}}}};
    const std::map<QString, QByteArray> now{{QStringLiteral("a.bin"), D("new")},
                                            {QStringLiteral("glyphkiln.ini"), D("made")},
                                            {QStringLiteral("FF7.exe"), D("e1")}};
    // at() throws for a path outside the map, so the plan may ask only about files the job names.
    const RestorePlan plan = PlanUndo(
        {job}, std::nullopt, [&](const QString& p) { return now.at(p); }, false);
    ASSERT_EQ(plan.restores.size(), 3u);
    EXPECT_EQ(plan.restores[0].action, Restore::Action::PutBack);
    EXPECT_EQ(plan.restores[0].kept, QStringLiteral("old-1"));
    EXPECT_EQ(plan.restores[1].action, Restore::Action::Remove);
    EXPECT_EQ(plan.restores[2].action, Restore::Action::Patch);
    // The patches are passed on as recorded; RunRestore is what writes their old bytes back.
    EXPECT_EQ(plan.restores[2].patches, job.files[2].patches);
    EXPECT_EQ(plan.restores[2].before, D("e0"));
}

struct DropCase {
    const char* name;
    std::vector<std::int64_t> sizes;  // jobs 1, 2, ... oldest first
    // A number of jobs, then a total of bytes; reaching either exactly is still within it.
    HistoryLimits limits;
    std::vector<int> dropped;
};

// GoogleTest finds this through the type's namespace and shows the case's name in a failure.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

class Drops : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drops, TakeTheOldestFirst) {
    std::vector<std::pair<int, std::int64_t>> sizes;
    for (std::size_t i = 0; i < GetParam().sizes.size(); ++i)
        sizes.emplace_back(int(i) + 1, GetParam().sizes[i]);
    EXPECT_EQ(JobsToDrop(sizes, GetParam().limits), GetParam().dropped);
}

// OneByteOver holds 26 bytes against 25, and dropping job 1 leaves 16. In Both, the count alone
// would drop only job 1, but jobs 3 and 4 still make 18 bytes against 10, so job 3 goes too. The
// newest job stays even at 50 bytes against 10.
INSTANTIATE_TEST_SUITE_P(, Drops,
                         ::testing::Values(DropCase{"WithinBoth", {5, 5, 5}, {3, 15}, {}},
                                           DropCase{"ByCount", {1, 1, 1, 1}, {2, 100}, {1, 2}},
                                           DropCase{"BySize", {10, 10, 10}, {20, 25}, {1}},
                                           DropCase{"OneByteOver", {10, 10, 6}, {20, 25}, {1}},
                                           DropCase{
                                               "NewestStaysHoweverLarge", {1, 50}, {20, 10}, {1}},
                                           DropCase{"Both", {9, 9, 9, 9}, {3, 10}, {1, 2, 3}},
                                           DropCase{"Empty", {}, {20, 0}, {}}));

}  // namespace
}  // namespace history
