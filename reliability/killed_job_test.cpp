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

// The write calls the job's main thread makes, in order, from one traced run.
std::vector<KillPoint> KillPointsOf(const Job& job, const QString& traceFile) {
    const platform::testing::ProgramRun run =
        RunProgram(Strace(),
                   QStringList{"-qq", "-o", traceFile, "-e", "trace=" + kWriteCalls, job.program} +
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
    const std::size_t step =
        std::max<std::size_t>(1, (all.size() + kMostKillPoints - 1) / std::size_t(kMostKillPoints));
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
                   Agree agree) {
    QTemporaryDir scratch;
    reset();
    const std::vector<KillPoint> points = KillPointsOf(job, scratch.filePath("trace"));
    EXPECT_GE(points.size(), 4u) << "the traced job made almost no writes";
    int disagreeing = 0;
    for (const KillPoint& point : points) {
        SCOPED_TRACE(Describe(point).toStdString());
        // A kill while the lock file was being filled leaves it empty, which the pid-file lock
        // takes for a live holder's; each kill starts from a folder without it.
        for (const QString& folder : folders) QFile::remove(QDir(folder).filePath(kLockFile));
        reset();
        KillAt(job, point);
        const platform::testing::ProgramRun after =
            RunProgram(next.program, next.arguments, next.folder);
        EXPECT_EQ(after.exitCode, 0) << after.err.toStdString();
        if (!agree()) ++disagreeing;
        for (const QString& folder : folders)
            EXPECT_EQ(LeftOver(folder), QStringList()) << folder.toStdString();
    }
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
        return {QStringLiteral(GLYPHKILN_PROGRAM), arguments, game};
    }
    Job Rosterpen(const QStringList& arguments) const {
        return {QStringLiteral(ROSTERPEN_PROGRAM), arguments, game};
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
        });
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
        });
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
        });
    EXPECT_EQ(disagreeing, 0);
}

}  // namespace
}  // namespace reliability
