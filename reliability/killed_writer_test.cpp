// A tool killed at a random moment while it writes its files leaves each file as it was or as
// the write meant it to be, never a mix. The helper process repeats the writes of two alternating
// versions; each kill lands at a random time within the two rounds after its first, so over the
// kills every part of a round, the writes included, is hit.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <random>

#include "platform/testing/fixture_files.h"
#include "reliability/victim_flows.h"
#include "rosterpen/saveslot/save_layout.h"

namespace reliability {
namespace {

constexpr int kKills = 16;
constexpr qint64 kShortestRoundMs = 5;
constexpr int kLargeTableRows = 200'000;  // 1.8 MB of table

// A file and the contents each version leaves in it.
struct Expected {
    QString relative;
    std::vector<std::string> versions;
};

// Starts the helper, kills it at random moments and checks after every kill that each file is
// whole in one of its versions. Returns how many kills landed inside a round.
int KillRepeatedly(const QString& mode, const QString& folder, const std::vector<Expected>& files) {
    const QString victim = QCoreApplication::applicationDirPath() + "/whole_file_victim";
    EXPECT_TRUE(QFileInfo::exists(victim)) << victim.toStdString();
    std::mt19937 random(20260614);
    int insideRound = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess process;
        process.start(victim, {mode, folder});
        EXPECT_TRUE(process.waitForStarted());
        QByteArray said;
        QElapsedTimer round;  // the first round, for the time a round takes on this machine
        while (!said.contains("end\n") && process.waitForReadyRead(30'000)) {
            said += process.readAllStandardOutput();
            if (!round.isValid() && said.contains("begin\n")) round.start();
        }
        EXPECT_TRUE(said.contains("end\n")) << "the helper never finished a round: "
                                            << process.readAllStandardError().toStdString();
        const qint64 roundMs = std::max(round.elapsed(), kShortestRoundMs);
        QThread::msleep(std::uniform_int_distribution<qint64>(0, 2 * roundMs)(random));
        EXPECT_EQ(process.state(), QProcess::Running)
            << "the helper stopped by itself: " << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
        said += process.readAllStandardOutput();
        if (said.endsWith("begin\n")) ++insideRound;

        for (const Expected& file : files) {
            const std::string now =
                platform::testing::ReadFixture(QDir(folder).filePath(file.relative));
            const bool whole =
                std::find(file.versions.begin(), file.versions.end(), now) != file.versions.end();
            EXPECT_TRUE(whole) << file.relative.toStdString() << " is a mix after kill " << kill
                               << " (" << now.size() << " bytes)";
            if (!whole) return insideRound;
        }
    }
    return insideRound;
}

TEST(KilledWriter, ExportLeavesEachSheetFileWhole) {
    QTemporaryDir reference;
    QTemporaryDir game;
    std::vector<Expected> files{{"a.bin", {}}, {"b.bin", {}}};
    for (int version = 0; version < kVersions; ++version) {
        ExportVersion(reference.path(), version);
        for (Expected& file : files)
            file.versions.push_back(
                platform::testing::ReadFixture(reference.filePath(file.relative)));
    }
    ExportVersion(game.path(), 0);
    EXPECT_GT(KillRepeatedly("export", game.path(), files), kKills / 2);
}

// The table and the save as each version of a change leaves them.
std::vector<Expected> NameChangeVersions(int tableRows, std::size_t saveBytes, bool withSave) {
    QTemporaryDir reference;
    NameChange change(reference.path());
    change.CreateFiles(tableRows, saveBytes);
    change.Load();
    // The table the program's folder holds before the first change is one of them.
    std::vector<Expected> files{
        {"exe/ffff.tbl", {platform::testing::ReadFixture(change.exe + "/ffff.tbl")}}};
    if (withSave) files.push_back({"saves/save00.ff7", {}});
    for (int version = 0; version < kVersions; ++version) {
        if (withSave)
            change.ChangeNamesVersion(version);
        else
            change.SaveTableVersion(version);
        files[0].versions.push_back(platform::testing::ReadFixture(change.exe + "/ffff.tbl"));
        if (withSave) files[1].versions.push_back(platform::testing::ReadFixture(change.save));
    }
    return files;
}

TEST(KilledWriter, TableSaveLeavesTheTableWhole) {
    const std::vector<Expected> files = NameChangeVersions(kLargeTableRows, 0, false);
    QTemporaryDir root;
    NameChange(root.path()).CreateFiles(kLargeTableRows, 0);
    EXPECT_GT(KillRepeatedly("table", root.path(), files), kKills / 2);
}

// A save is small; the large table makes a round long enough for the kills to land inside it.
TEST(KilledWriter, NameChangeLeavesTheTableTheSaveAndItsPristineCopyWhole) {
    std::vector<Expected> files =
        NameChangeVersions(kLargeTableRows, rosterpen::kSaveFileBytes, true);
    QTemporaryDir root;
    const NameChange change(root.path());
    change.CreateFiles(kLargeTableRows, rosterpen::kSaveFileBytes);
    files.push_back({"saves/save00.ff7.bak", {platform::testing::ReadFixture(change.pristine)}});
    EXPECT_GT(KillRepeatedly("save", root.path(), files), kKills / 2);
}

}  // namespace
}  // namespace reliability
