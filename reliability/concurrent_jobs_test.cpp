// Two real glyphkiln processes started together in one game folder: the folder lock lets one build
// at a time, so the sheets are always the whole pair of one build, and a build that could not run
// says so and fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

#include "platform/folder_lock.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"

namespace reliability {
namespace {

using platform::testing::ProgramStart;
using platform::testing::ReadFixture;

// Enough trials that the two builds overlap in many of them, in every way.
constexpr int kTrials = 12;

// Two settings whose sheets differ in almost every cell.
const QStringList kSettings[] = {
    {QStringLiteral("--shadow"), QStringLiteral("none"), QStringLiteral("--margin"),
     QStringLiteral("0")},
    {QStringLiteral("--shadow"), QStringLiteral("F"), QStringLiteral("--margin"),
     QStringLiteral("4")},
};

struct SheetPair {
    std::string a;
    std::string b;
    bool operator==(const SheetPair&) const = default;
};

SheetPair SheetsIn(const QString& folder) {
    return {ReadFixture(QDir(folder).filePath("a.bin")),
            ReadFixture(QDir(folder).filePath("b.bin"))};
}

QString NewGameFolder(const QTemporaryDir& root, const QString& name) {
    const QString folder = root.filePath(name);
    EXPECT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), QDir(folder).filePath("ffff.tbl")));
    return folder;
}

ProgramStart Build(const QString& folder, const QStringList& settings) {
    return {QStringLiteral(GLYPHKILN_PROGRAM), QStringList{QStringLiteral("build")} + settings,
            folder};
}

TEST(ConcurrentJobs, TwoBuildsInOneFolderNeverMixTheirSheetsAndNoneIsLostSilently) {
    QTemporaryDir root;
    // Each setting's sheets, built alone.
    std::vector<SheetPair> alone;
    for (const QStringList& settings : kSettings) {
        const QString folder = NewGameFolder(root, QStringLiteral("alone%1").arg(alone.size()));
        const auto runs = platform::testing::RunTogether({Build(folder, settings)});
        ASSERT_EQ(runs[0].run.exitCode, 0) << runs[0].run.err.toStdString();
        alone.push_back(SheetsIn(folder));
    }
    ASSERT_FALSE(alone[0] == alone[1]);

    int bothBuilt = 0;
    int oneRefused = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const QString folder = NewGameFolder(root, QStringLiteral("trial%1").arg(trial));
        const auto runs = platform::testing::RunTogether(
            {Build(folder, kSettings[0]), Build(folder, kSettings[1])});

        // The sheets are the pair of the last build that exited 0, whole.
        int last = -1;
        for (int i = 0; i < 2; ++i) {
            const auto& run = runs[size_t(i)].run;
            if (run.exitCode == 0) {
                if (last < 0 || runs[size_t(i)].finishedAs > runs[size_t(last)].finishedAs)
                    last = i;
                continue;
            }
            // A build that could not run failed, saying why, and wrote nothing.
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains(QStringLiteral("Another job is changing the files in")))
                << run.err.toStdString();
        }
        ASSERT_GE(last, 0) << "neither build ran";
        EXPECT_TRUE(SheetsIn(folder) == alone[size_t(last)]);
        EXPECT_FALSE(QFile::exists(QDir(folder).filePath(platform::kFolderLockFile)));
        (runs[0].run.exitCode == 0 && runs[1].run.exitCode == 0 ? bothBuilt : oneRefused)++;
    }
    std::printf(
        "two builds together: %d times both built one after the other, %d times one was "
        "refused\n",
        bothBuilt, oneRefused);
}

}  // namespace
}  // namespace reliability
