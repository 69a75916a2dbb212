// Undo and redo as real processes: a day of jobs undone back to the start leaves every file as it
// was, redone forward again as it was after each; a file changed since refuses its undo; an undo
// killed at any write-side call is finished or rolled back by the next job.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"
#include "reliability/game_folder_fixture.h"

namespace reliability {
namespace {

using platform::testing::ProgramRun;
using platform::testing::ReadFixture;
using platform::testing::RunProgram;
using platform::testing::WriteFixture;
using GameFiles = std::map<QString, std::string>;

struct Step {
    bool glyphkiln;
    QStringList arguments;
};

// A translator's evening: builds, installs, spacing tries and renames, in an order that changes
// some files several times.
const std::vector<Step> kDay{
    {true, {"build"}},
    {true, {"install-font", "menu"}},
    {true, {"spacing", "--story", "C"}},
    {false, {"rename", "save/save00.ff7", "--name", "1=亍丌", "--name", "3=兀"}},
    {true, {"build", "--shadow", "A"}},
    {true, {"install-font", "story"}},
    {true, {"spacing", "--menu", "E", "--story", "A"}},
    {false, {"rename", "save/save00.ff7", "--name", "1=丐"}},
    {true, {"install-font", "menu"}},
};

ProgramRun Run(const GameFolderFixture& game, const Step& step) {
    return step.glyphkiln ? game.Glyphkiln(step.arguments) : game.Rosterpen(step.arguments);
}

void Succeed(const GameFolderFixture& game, const Step& step) {
    const ProgramRun run = Run(game, step);
    ASSERT_EQ(run.exitCode, 0) << step.arguments.join(' ').toStdString() << "\n"
                               << run.err.toStdString();
}

TEST(Undo, WalksADayBackToTheStartAndRedoesItAgain) {
    GameFolderFixture game;
    std::vector<GameFiles> states{game.GameFiles()};
    for (const Step& step : kDay) {
        Succeed(game, step);
        states.push_back(game.GameFiles());
    }
    // A dry run names the files the undo would put back and changes none.
    const ProgramRun dry = game.Glyphkiln({"undo", "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_TRUE(dry.out.contains("Would put back \"" + game.File("data/menu/menu_us.lgp") +
                                 "\" as it was before job 9."))
        << dry.out.toStdString();
    EXPECT_EQ(game.GameFiles(), states.back());
    // Each undo gives the state before its job, byte for byte, files the job created gone.
    for (std::size_t i = kDay.size(); i-- > 0;) {
        SCOPED_TRACE(kDay[i].arguments.join(' ').toStdString());
        // Either program undoes the other's jobs: one history.
        Succeed(game, {i % 2 == 0, {"undo"}});
        EXPECT_EQ(game.GameFiles(), states[i]);
    }
    const ProgramRun nothing = game.Glyphkiln({"undo"});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_TRUE(nothing.err.contains("nothing to undo")) << nothing.err.toStdString();
    // A redo's dry run names the state the first job left, not the one before it.
    const ProgramRun redoDry = game.Glyphkiln({"redo", "--dry-run"});
    EXPECT_EQ(redoDry.exitCode, 0) << redoDry.err.toStdString();
    EXPECT_TRUE(redoDry.out.contains("as job 1 left it.")) << redoDry.out.toStdString();
    EXPECT_FALSE(redoDry.out.contains("before job")) << redoDry.out.toStdString();
    EXPECT_EQ(game.GameFiles(), states[0]);
    for (std::size_t i = 1; i <= kDay.size(); ++i) {
        Succeed(game, {true, {"redo"}});
        EXPECT_EQ(game.GameFiles(), states[i]) << i;
    }
    const ProgramRun list = game.Rosterpen({"history"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_TRUE(list.out.contains("redo")) << list.out.toStdString();
}

TEST(Undo, RefusesWhenAFileChangedSinceNamingTheLaterJob) {
    GameFolderFixture game;
    Succeed(game, {true, {"build"}});
    Succeed(game, {true, {"install-font", "menu"}});
    Succeed(game, {true, {"build", "--shadow", "A"}});
    const GameFiles before = game.GameFiles();
    // Job 1's a.bin was replaced by job 3.
    const ProgramRun refused = game.Glyphkiln({"undo", "1"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("a.bin\" was changed after job 1 by job 3"))
        << refused.err.toStdString();
    EXPECT_EQ(game.GameFiles(), before);
    // Another program's change is named as such.
    std::string archive = ReadFixture(game.File("data/menu/menu_us.lgp"));
    archive[0] = char(archive[0] ^ 1);
    WriteFixture(game.File("data/menu/menu_us.lgp"), archive);
    const ProgramRun outside = game.Glyphkiln({"undo", "2"});
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_TRUE(outside.err.contains("by something other than these tools"))
        << outside.err.toStdString();
    // --force puts it back and keeps what stood there, so a redo brings the edit back.
    Succeed(game, {true, {"undo", "2", "--force"}});
    Succeed(game, {true, {"redo"}});
    EXPECT_EQ(ReadFixture(game.File("data/menu/menu_us.lgp")), archive);
}

QString Strace() { return QStandardPaths::findExecutable(QStringLiteral("strace")); }

// Copies a folder's whole tree (the history included) to `to`, replacing what stood there.
void CopyTree(const QString& from, const QString& to) {
    QDir(to).removeRecursively();
    const ProgramRun copy = RunProgram(QStringLiteral("cp"), {"-a", from, to}, QDir::tempPath());
    ASSERT_EQ(copy.exitCode, 0) << copy.err.toStdString();
}

// The write-side calls of one undo, as strace names them, each with how often the undo makes it.
std::map<QString, int> WriteCalls(const GameFolderFixture& game, const QString& trace) {
    RunProgram(Strace(),
               {"-f", "-qq", "-o", trace, "-e",
                "trace=write,fsync,link,linkat,rename,renameat,renameat2,unlink,unlinkat",
                QStringLiteral(GLYPHKILN_PROGRAM), "undo"},
               game.Path());
    std::map<QString, int> calls;
    for (const QByteArray& line : QByteArray::fromStdString(ReadFixture(trace)).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2) continue;
        const qsizetype open = words[1].indexOf('(');
        if (open > 0) ++calls[QString::fromLatin1(words[1].left(open))];
    }
    return calls;
}

TEST(Undo, KilledAtAnyWriteIsFinishedOrRolledBackByTheNextJob) {
    if (Strace().isEmpty()) GTEST_SKIP() << "strace is not installed";
    GameFolderFixture game;
    Succeed(game, {true, {"build"}});
    Succeed(game, {true, {"build", "--shadow", "F", "--margin", "4"}});
    Succeed(game, {true, {"spacing", "--story", "D"}});
    QTemporaryDir scratch;
    const QString kept = scratch.filePath("kept");
    CopyTree(game.Path(), kept);
    // Three undos: the spacing (patches in place), the second build (a group of files), then the
    // first build, whose four files go together.
    for (int undo = 0; undo < 3; ++undo) {
        const GameFiles before = game.GameFiles();
        const std::map<QString, int> calls = WriteCalls(game, scratch.filePath("trace"));
        const GameFiles after = game.GameFiles();
        ASSERT_NE(after, before);
        int points = 0;
        for (const auto& [call, count] : calls) {
            // At most a few points per call, spread over its occurrences.
            for (int occurrence = 1; occurrence <= count; occurrence += std::max(1, count / 4)) {
                SCOPED_TRACE(QStringLiteral("undo %1 killed entering %2 #%3")
                                 .arg(undo + 1)
                                 .arg(call)
                                 .arg(occurrence)
                                 .toStdString());
                CopyTree(kept, game.Path());
                RunProgram(
                    Strace(),
                    {"-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                     QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(occurrence),
                     QStringLiteral(GLYPHKILN_PROGRAM), "undo"},
                    game.Path());
                // The next job (listing the history, which recovers first) finishes or rolls back.
                const ProgramRun next = game.Glyphkiln({"history"});
                EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
                const GameFiles now = game.GameFiles();
                EXPECT_TRUE(now == before || now == after);
                EXPECT_EQ(platform::testing::LeftOver(game.Path()), QStringList());
                ++points;
            }
        }
        EXPECT_GE(points, 8);
        // On to the next undo from the state this one leaves.
        CopyTree(kept, game.Path());
        Succeed(game, {true, {"undo"}});
        CopyTree(game.Path(), kept);
    }
}

// A build killed at any write-side call is one job of the history once the next job has run:
// where the next job finished it, one undo puts back the build before; where it put the old files
// back, one undo takes the build before away.
TEST(Undo, AKilledBuildFinishedByTheNextJobIsUndoneAsOneJob) {
    if (Strace().isEmpty()) GTEST_SKIP() << "strace is not installed";
    GameFolderFixture game;
    const GameFiles start = game.GameFiles();
    Succeed(game, {true, {"build"}});
    const GameFiles first = game.GameFiles();
    QTemporaryDir scratch;
    const QString kept = scratch.filePath("kept");
    CopyTree(game.Path(), kept);
    const QStringList second{"build", "--shadow", "F", "--margin", "4"};
    // The write-side calls of the second build, each with how often it makes them.
    const QString trace = scratch.filePath("trace");
    QStringList traced{"-f",
                       "-qq",
                       "-o",
                       trace,
                       "-e",
                       "trace=write,fsync,link,linkat,rename,renameat,renameat2,unlink,unlinkat",
                       QStringLiteral(GLYPHKILN_PROGRAM)};
    RunProgram(Strace(), traced + second, game.Path());
    const GameFiles done = game.GameFiles();
    ASSERT_NE(done, first);
    std::map<QString, int> calls;
    for (const QByteArray& line : QByteArray::fromStdString(ReadFixture(trace)).split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        const qsizetype open = words.size() < 2 ? -1 : words[1].indexOf('(');
        if (open > 0) ++calls[QString::fromLatin1(words[1].left(open))];
    }
    int finished = 0;
    for (const auto& [call, count] : calls) {
        // Every rename (the commit's own steps), a few points of the other calls.
        const int stride = call.startsWith("rename") ? 1 : std::max(1, count / 3);
        for (int occurrence = 1; occurrence <= count; occurrence += stride) {
            SCOPED_TRACE(
                QStringLiteral("killed entering %1 #%2").arg(call).arg(occurrence).toStdString());
            CopyTree(kept, game.Path());
            RunProgram(
                Strace(),
                QStringList{
                    "-f", "-qq", "-o", "/dev/null", "-e", "trace=" + call, "-e",
                    QStringLiteral("inject=%1:signal=KILL:when=%2").arg(call).arg(occurrence),
                    QStringLiteral(GLYPHKILN_PROGRAM)} +
                    second,
                game.Path());
            const ProgramRun next = game.Glyphkiln({"history"});
            ASSERT_EQ(next.exitCode, 0) << next.err.toStdString();
            const GameFiles now = game.GameFiles();
            ASSERT_TRUE(now == first || now == done);
            const ProgramRun undo = game.Glyphkiln({"undo"});
            EXPECT_EQ(undo.exitCode, 0) << next.out.toStdString() << undo.err.toStdString();
            EXPECT_EQ(game.GameFiles(), now == done ? first : start);
            if (now == done) ++finished;
        }
    }
    // Some kills fall after the record, where the next job finishes the build.
    EXPECT_GT(finished, 0);
}

}  // namespace
}  // namespace reliability
