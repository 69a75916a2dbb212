// Real jobs killed at the steps of their writes: strace sends SIGKILL as the job enters one of the
// system calls that write, rename or remove files (each in turn), then one more job runs in the
// folder. Afterwards the files that belong together agree (a.bin with b.bin of one build, the save
// with the table its names are read through, the archive whole) and nothing of ours is left.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/session/folder_session.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"
#include "reliability/tool_folders.h"
#include "reliability/victim_flows.h"

namespace reliability {
namespace {

using platform::testing::LeftOver;
using platform::testing::Pattern;
using platform::testing::ReadFixture;
using platform::testing::RunProgram;
using platform::testing::WriteFixture;

// The system calls at which a job is killed: every step of a whole-file write.
const QString kWriteCalls = QStringLiteral("write,fsync,link,rename,renameat2,unlink");
const QString kLockFile = QString::fromLatin1(platform::kFolderLockFile);
// Kill points per job, spread evenly over its calls, so that the test stays within seconds.
constexpr int kMostKillPoints = 10;

struct KillPoint {
    QString call;
    int occurrence = 0;  // 1 for the job's first call of that name
};

// A job: the program, its arguments and the folder it runs in.
struct Job {
    QString program;
    QStringList arguments;
    QString folder;
};

// The programs under test: this build's, or those the environment names (to count an older
// build's kills that leave files disagreeing).
QString Program(const char* variable, const char* built) {
    const QString named = qEnvironmentVariable(variable);
    return named.isEmpty() ? QString::fromUtf8(built) : named;
}

QString Strace() { return QStandardPaths::findExecutable(QStringLiteral("strace")); }

// The environment of a traced job: LeakSanitizer cannot run under ptrace, so a sanitized build
// would end every traced job in its error instead of the job's own exit.
QProcessEnvironment TracedEnvironment() {
    QProcessEnvironment environment = platform::testing::EnvironmentWithoutDisplay();
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan.isEmpty() ? QStringLiteral("detect_leaks=0")
                                      : asan + QStringLiteral(":detect_leaks=0"));
    return environment;
}

// How a job is killed: at which calls, at how many of them at most, and what happens to its
// folders before the next job runs.
struct Kills {
    QString calls = kWriteCalls;
    int mostPoints = kMostKillPoints;
    std::function<void()> afterKill;
    const char* label = nullptr;  // printed with the count of kills that left files disagreeing
};

// The write calls the job's main thread makes, in order, from one traced run.
std::vector<KillPoint> KillPointsOf(const Job& job, const QString& traceFile, const Kills& kills) {
    const platform::testing::ProgramRun run =
        RunProgram(Strace(),
                   QStringList{"-qq", "-o", traceFile, "-e", "trace=" + kills.calls, job.program} +
                       job.arguments,
                   job.folder, TracedEnvironment());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    std::vector<KillPoint> all;
    std::map<QString, int> seen;
    for (const QByteArray& line : QByteArray::fromStdString(ReadFixture(traceFile)).split('\n')) {
        const qsizetype open = line.indexOf('(');
        if (open <= 0) continue;
        const QString call = QString::fromLatin1(line.left(open));
        all.push_back({call, ++seen[call]});
    }
    std::vector<KillPoint> chosen;
    const std::size_t most = std::size_t(kills.mostPoints);
    const std::size_t step = std::max<std::size_t>(1, (all.size() + most - 1) / most);
    for (std::size_t i = 0; i < all.size(); i += step) chosen.push_back(all[i]);
    if (!all.empty() && (all.size() - 1) % step != 0) chosen.push_back(all.back());
    return chosen;
}

// Runs the job and kills it as it enters the point's call; a job that refused to run (exit 1)
// would prove nothing.
void KillAt(const Job& job, const KillPoint& point) {
    const platform::testing::ProgramRun killed = RunProgram(
        Strace(),
        QStringList{
            "-qq", "-o", "/dev/null", "-e", "trace=" + point.call, "-e",
            QStringLiteral("inject=%1:signal=KILL:when=%2").arg(point.call).arg(point.occurrence),
            job.program} +
            job.arguments,
        job.folder, TracedEnvironment());
    EXPECT_NE(killed.exitCode, 1) << killed.err.toStdString();
}

QString Describe(const KillPoint& point) {
    return QStringLiteral("killed entering %1 #%2").arg(point.call).arg(point.occurrence);
}

// Kills the job at each of its points, after `reset` puts the folder back, then runs `next` and
// checks the files with `agree`. Returns how many kills left files that did not agree.
template <typename Reset, typename Agree>
int KillEverywhere(const Job& job, const Job& next, const QStringList& folders, Reset reset,
                   Agree agree, const Kills& kills = {}) {
    QTemporaryDir scratch;
    reset();
    const std::vector<KillPoint> points = KillPointsOf(job, scratch.filePath("trace"), kills);
    EXPECT_GE(points.size(), 4u) << "the traced job made almost no writes";
    int disagreeing = 0;
    for (const KillPoint& point : points) {
        SCOPED_TRACE(Describe(point).toStdString());
        // A kill while the lock file was being filled leaves it empty, which the pid-file lock
        // takes for a live holder's; each kill starts from a folder without it.
        for (const QString& folder : folders) QFile::remove(QDir(folder).filePath(kLockFile));
        reset();
        KillAt(job, point);
        if (kills.afterKill) kills.afterKill();
        const platform::testing::ProgramRun after =
            RunProgram(next.program, next.arguments, next.folder);
        EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
        if (!agree()) ++disagreeing;
        for (const QString& folder : folders)
            EXPECT_EQ(LeftOver(folder), QStringList()) << folder.toStdString();
    }
    if (kills.label)
        std::printf("[ KILLS    ] %s: %d of %zu kill points left files that disagree\n",
                    kills.label, disagreeing, points.size());
    return disagreeing;
}

class KilledJob : public ::testing::Test {
protected:
    void SetUp() override {
        if (Strace().isEmpty()) GTEST_SKIP() << "strace is not installed (tools/packages.sh)";
        const platform::testing::ProgramRun probe =
            RunProgram(Strace(), {"-qq", "-o", "/dev/null", "true"}, root.path());
        if (probe.exitCode != 0)
            GTEST_SKIP() << "strace cannot trace here: " << probe.err.toStdString();
        ASSERT_TRUE(QDir().mkpath(game) && QDir().mkpath(out));
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), game + "/ffff.tbl"));
    }

    Job Glyphkiln(const QStringList& arguments) const {
        return {Program("GLYPHKILN_KILL_PROGRAM", GLYPHKILN_PROGRAM), arguments, game};
    }
    Job Rosterpen(const QStringList& arguments) const {
        return {Program("ROSTERPEN_KILL_PROGRAM", ROSTERPEN_PROGRAM), arguments, game};
    }
    // Builds with the settings and returns the pair.
    std::pair<std::string, std::string> BuildPair(const QStringList& settings) {
        const Job build = Glyphkiln(QStringList{"build"} + settings);
        EXPECT_EQ(RunProgram(build.program, build.arguments, build.folder).exitCode, 0);
        return {ReadFixture(game + "/a.bin"), ReadFixture(game + "/b.bin")};
    }

    QTemporaryDir root;
    const QString game = root.filePath("game");
    const QString out = root.filePath("out");
};

const QStringList kOldSettings{"--shadow", "none", "--margin", "0"};
const QStringList kNewSettings{"--shadow", "F", "--margin", "4"};

TEST_F(KilledJob, BuildLeavesTheSheetsOfOneBuild) {
    const auto newPair = BuildPair(kNewSettings);
    const auto oldPair = BuildPair(kOldSettings);
    ASSERT_NE(oldPair.first, newPair.first);
    ASSERT_NE(oldPair.second, newPair.second);
    const int disagreeing = KillEverywhere(
        Glyphkiln(QStringList{"build"} + kNewSettings),
        Glyphkiln({"render", "--text", "啊", "-o", out + "/a.png"}), {game},
        [&] {
            WriteFixture(game + "/a.bin", oldPair.first);
            WriteFixture(game + "/b.bin", oldPair.second);
        },
        [&] {
            const std::pair now{ReadFixture(game + "/a.bin"), ReadFixture(game + "/b.bin")};
            return now == oldPair || now == newPair;
        },
        Kills{kWriteCalls, kMostKillPoints, {}, "build"});
    EXPECT_EQ(disagreeing, 0);
}

// Characters the sample table holds nowhere, so each takes a name row; the new names have other
// lengths than the old ones: a save read through rows a new name took shows a mix ("廿卅", "丕亘").
TEST_F(KilledJob, RenameLeavesASaveThatReadsThroughTheTable) {
    const QString save = game + "/save00.ff7";
    WriteFixture(save, GameSave(rosterpen::kSaveFileBytes, 5));
    const Job first = Rosterpen({"rename", "save00.ff7", "--name", "1=亍丌", "--name", "2=兀丐"});
    ASSERT_EQ(RunProgram(first.program, first.arguments, first.folder).exitCode, 0);
    const std::string oldTable = ReadFixture(game + "/ffff.tbl");
    const std::string oldSave = ReadFixture(save);
    const Job names = Rosterpen({"names", "save00.ff7"});
    const auto firstTwo = [&] {
        const QStringList lines =
            RunProgram(names.program, names.arguments, names.folder).out.split('\n');
        return lines.mid(0, 2).join('\n');
    };
    const QString oldNames = firstTwo();
    ASSERT_TRUE(oldNames.contains(QStringLiteral("亍丌")) &&
                oldNames.contains(QStringLiteral("兀丐")))
        << oldNames.toStdString();
    const int disagreeing = KillEverywhere(
        Rosterpen({"rename", "save00.ff7", "--name", "1=廿卅丕", "--name", "2=亘"}), names, {game},
        [&] {
            WriteFixture(game + "/ffff.tbl", oldTable);
            WriteFixture(save, oldSave);
        },
        [&] {
            const QString now = firstTwo();
            const QString newNames = QString(oldNames)
                                         .replace(QStringLiteral("亍丌"), QStringLiteral("廿卅丕"))
                                         .replace(QStringLiteral("兀丐"), QStringLiteral("亘"));
            EXPECT_TRUE(now == oldNames || now == newNames) << now.toStdString();
            return now == oldNames || now == newNames;
        },
        Kills{kWriteCalls, kMostKillPoints, {}, "rename"});
    EXPECT_EQ(disagreeing, 0);
}

TEST_F(KilledJob, InstallFontLeavesTheArchiveWhole) {
    BuildPair(kNewSettings);
    const QString menu = game + "/data/menu";
    ASSERT_TRUE(QDir().mkpath(menu));
    const std::string oldArchive(std::size_t(kArchiveBytes), '\0');
    const Job install = Glyphkiln({"install-font", "menu"});
    WriteFixture(menu + "/menu_us.lgp", oldArchive);
    ASSERT_EQ(RunProgram(install.program, install.arguments, install.folder).exitCode, 0);
    const std::string newArchive = ReadFixture(menu + "/menu_us.lgp");
    ASSERT_NE(newArchive, oldArchive);
    const int disagreeing = KillEverywhere(
        install, Glyphkiln({"render", "--text", "啊", "--spacing", "B", "-o", out + "/t.png"}),
        {game, menu},
        [&] {
            WriteFixture(menu + "/menu_us.lgp", oldArchive);
            QFile::remove(menu + "/menu_us.lgp.bak");
        },
        [&] {
            const std::string now = ReadFixture(menu + "/menu_us.lgp");
            const bool whole = now == oldArchive || now == newArchive;
            const bool backup = !QFile::exists(menu + "/menu_us.lgp.bak") ||
                                ReadFixture(menu + "/menu_us.lgp.bak") == oldArchive;
            EXPECT_TRUE(whole && backup);
            return whole && backup;
        },
        Kills{kWriteCalls, kMostKillPoints, {}, "install-font"});
    EXPECT_EQ(disagreeing, 0);
}

// The four files of one build: the sheets where they lie, the settings and the build's record.
using Group = std::vector<std::string>;

class KilledGroupJob : public KilledJob {
protected:
    // Builds with the settings and gives the four files, from plain files in the game folder.
    Group BuildGroup(const QStringList& settings) {
        BuildPair(settings);
        return GroupIn(game, game);
    }
    static Group GroupIn(const QString& sheets, const QString& folder) {
        return {ReadFixture(sheets + "/a.bin"), ReadFixture(sheets + "/b.bin"),
                ReadFixture(folder + "/glyphkiln.ini"),
                ReadFixture(folder + "/glyphkiln-sheets.ini")};
    }
    static void PutGroup(const Group& group, const QString& sheets, const QString& folder) {
        WriteFixture(sheets + "/a.bin", group[0]);
        WriteFixture(sheets + "/b.bin", group[1]);
        WriteFixture(folder + "/glyphkiln.ini", group[2]);
        WriteFixture(folder + "/glyphkiln-sheets.ini", group[3]);
    }
    // A game folder whose sheets are links into the shared folder.
    static void LinkSheets(const QString& folder, const QString& shared) {
        for (const char* sheet : {"a.bin", "b.bin"}) {
            QFile::remove(folder + "/" + sheet);
            ASSERT_TRUE(QFile::link(QDir(folder).relativeFilePath(shared + "/" + sheet),
                                    folder + "/" + sheet));
        }
    }
    void SetUpGroups() {
        newGroup = BuildGroup(kNewSettings);
        oldGroup = BuildGroup(kOldSettings);
        ASSERT_NE(oldGroup, newGroup);
        ASSERT_TRUE(QDir().mkpath(repo));
    }
    bool OldOrNew(const Group& now) const {
        const bool agrees = now == oldGroup || now == newGroup;
        EXPECT_TRUE(agrees) << "a.bin " << (now[0] == newGroup[0] ? "new" : "old") << ", b.bin "
                            << (now[1] == newGroup[1] ? "new" : "old") << ", settings "
                            << (now[2] == newGroup[2] ? "new" : "old") << ", record "
                            << (now[3] == newGroup[3] ? "new" : "old");
        return agrees;
    }

    const QString repo = root.filePath("repo");
    Group oldGroup, newGroup;
};

constexpr int kEveryKillPoint = 1000;

// The sheets linked into a folder of their own (a repository): the four files change as one.
TEST_F(KilledGroupJob, BuildWithTheSheetsLinkedIntoAnotherFolderLeavesOneBuild) {
    SetUpGroups();
    LinkSheets(game, repo);
    Kills kills;
    kills.mostPoints = kEveryKillPoint;
    kills.label = "build, sheets linked into another folder";
    const int disagreeing = KillEverywhere(
        Glyphkiln(QStringList{"build"} + kNewSettings),
        Glyphkiln({"render", "--text", "啊", "-o", out + "/t.png"}), {game, repo},
        [&] { PutGroup(oldGroup, repo, game); }, [&] { return OldOrNew(GroupIn(repo, game)); },
        kills);
    EXPECT_EQ(disagreeing, 0);
}

// Two game folders whose sheets link into one folder: a build killed in the first is finished or
// undone by the next job in the second, which shares the folder the record names.
TEST_F(KilledGroupJob, BuildInOneOfTwoGameFoldersSharingTheSheetsIsFinishedFromTheOther) {
    SetUpGroups();
    const QString second = root.filePath("second");
    ASSERT_TRUE(QDir().mkpath(second));
    ASSERT_TRUE(QFile::copy(game + "/ffff.tbl", second + "/ffff.tbl"));
    LinkSheets(game, repo);
    LinkSheets(second, repo);
    Kills kills;
    kills.mostPoints = kEveryKillPoint;
    kills.label = "build, two game folders sharing the sheets' folder";
    const Job next{Program("GLYPHKILN_KILL_PROGRAM", GLYPHKILN_PROGRAM),
                   {"render", "--text", "啊", "-o", out + "/t.png"},
                   second};
    const int disagreeing = KillEverywhere(
        Glyphkiln(QStringList{"build"} + kNewSettings), next, {repo},
        [&] {
            PutGroup(oldGroup, repo, game);
            for (const QString& name : LeftOver(game)) QFile::remove(game + "/" + name);
        },
        [&] { return OldOrNew(GroupIn(repo, game)); }, kills);
    EXPECT_EQ(disagreeing, 0);
}

// A folder copied (cp -a: every inode new) right after a kill recovers by content.
TEST_F(KilledGroupJob, BuildKilledThenCopiedRecoversInTheCopy) {
    SetUpGroups();
    const QString copy = root.filePath("copy");
    Kills kills;
    kills.mostPoints = kEveryKillPoint;
    kills.label = "build, folder copied after the kill";
    kills.afterKill = [&] {
        QDir(copy).removeRecursively();
        ASSERT_EQ(QProcess::execute("cp", {"-a", game, copy}), 0);
    };
    const Job next{Program("GLYPHKILN_KILL_PROGRAM", GLYPHKILN_PROGRAM),
                   {"render", "--text", "啊", "-o", out + "/t.png"},
                   copy};
    const int disagreeing = KillEverywhere(
        Glyphkiln(QStringList{"build"} + kNewSettings), next, {copy},
        [&] {
            PutGroup(oldGroup, game, game);
            for (const QString& name : LeftOver(game)) QFile::remove(game + "/" + name);
        },
        [&] { return OldOrNew(GroupIn(copy, copy)); }, kills);
    EXPECT_EQ(disagreeing, 0);
}

// A spacing change killed between its bytes is finished or undone: the three story bytes agree.
TEST_F(KilledJob, SpacingKilledBetweenItsBytesLeavesOneOption) {
    BuildPair(kOldSettings);  // sheets for the next job to draw from
    std::string exe = Pattern(kExeBytes, 3);
    for (const std::int64_t offset : {0x3AA9E4, 0x3AABCD, 0x58DA8F, 0x58DA57})
        exe[std::size_t(offset)] = '\xAE';
    Kills kills;
    kills.calls = kWriteCalls + ",pwrite64";
    kills.mostPoints = kEveryKillPoint;
    kills.label = "spacing";
    const int disagreeing = KillEverywhere(
        Glyphkiln({"spacing", "--story", "C"}),
        Glyphkiln({"render", "--text", "啊", "-o", out + "/t.png"}), {game},
        [&] {
            WriteFixture(game + "/FF7.exe", exe);
            QFile::remove(game + "/FF7.exe.bak");
        },
        [&] {
            const std::string now = ReadFixture(game + "/FF7.exe");
            std::string story;
            for (const std::int64_t offset : {0x3AA9E4, 0x3AABCD, 0x58DA8F})
                story += now[std::size_t(offset)];
            const bool agrees = story == "\xAE\xAE\xAE" || story == "\x2E\x2E\x2E";
            EXPECT_TRUE(agrees) << QByteArray::fromStdString(story).toHex().toStdString();
            return agrees;
        },
        kills);
    EXPECT_EQ(disagreeing, 0);
}

}  // namespace
}  // namespace reliability
