// Two real glyphkiln processes started together in one game folder: the folder lock lets one build
// at a time, so the sheets are always the whole pair of one build, and a build that could not run
// says so and fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <string>
#include <utility>
#include <vector>

#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/session/folder_session.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"
#include "reliability/tool_folders.h"

namespace reliability {
namespace {

using platform::testing::ProgramStart;
using platform::testing::ReadFixture;

// Enough trials that the two builds overlap in many of them, in every way.
constexpr int kTrials = 12;
constexpr int kFontTrials = 6;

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

// A build without options draws with the settings file as it stands once the build holds the lock:
// a job that changes the settings while the build waits decides how the sheets are drawn, and the
// settings file the build leaves names what it drew.
TEST(ConcurrentJobs, BuildReadsTheSettingsFileOnlyOnceItHoldsTheLock) {
    QTemporaryDir root;
    const QString folder = NewGameFolder(root, QStringLiteral("game"));
    const QString settings = QDir(folder).filePath("glyphkiln.ini");
    platform::testing::WriteFixture(settings, "[drawing]\nshadow=none\n");
    QProcess build;
    {
        platform::FolderSession otherJob;
        otherJob.Open(folder, platform::FolderUse::Game);
        otherJob.Begin(nullptr);
        build.setProcessEnvironment(platform::testing::EnvironmentWithoutDisplay());
        build.setWorkingDirectory(folder);
        build.setStandardInputFile(QProcess::nullDevice());
        build.start(QStringLiteral(GLYPHKILN_PROGRAM), {QStringLiteral("build")});
        ASSERT_TRUE(build.waitForStarted());
        // Long enough for the build to reach its lock (and, read too early, the old settings),
        // well within the lock's wait.
        QThread::msleep(1000);
        platform::testing::WriteFixture(settings, "[drawing]\nshadow=F\n");
    }
    ASSERT_TRUE(build.waitForFinished(60000));
    ASSERT_EQ(build.exitCode(), 0) << build.readAllStandardError().toStdString();
    const std::string left = ReadFixture(settings);
    EXPECT_NE(left.find("shadow=F"), std::string::npos) << left;
}

// The fonts and the archive of a game folder whose own folder cannot be written, but whose
// data/menu can: the archive is replaced in data/menu alone.
QString NewArchiveFolder(const QTemporaryDir& root, const QString& name) {
    const QString folder = root.filePath(name);
    platform::testing::WriteFixture(
        QDir(folder).filePath("a.bin"),
        platform::testing::Pattern(size_t(glyphkiln::kSheetFileBytes), 1));
    platform::testing::WriteFixture(
        QDir(folder).filePath("b.bin"),
        platform::testing::Pattern(size_t(glyphkiln::kSheetFileBytes), 2));
    platform::testing::WriteFixture(QDir(folder).filePath("data/menu/menu_us.lgp"),
                                    std::string(size_t(kArchiveBytes), '\0'));
    platform::testing::MakeReadOnly(folder);
    return folder;
}

ProgramStart InstallFont(const QString& folder, const QString& target) {
    return {platform::testing::BuiltFile(QStringLiteral(GLYPHKILN_PROGRAM)),
            QStringList{QStringLiteral("install-font"), target}, folder};
}

// Both fonts written at once: the second job waits for the first, and the archive holds both, as
// if they had run one after the other; a job that could not wait long enough says so.
TEST(ConcurrentJobs, MenuAndStoryFontsAtOnceNeverLoseOneAnotherOrdinaryUser) {
    QTemporaryDir root;
    const QString oneAfterTheOther = NewArchiveFolder(root, QStringLiteral("sequential"));
    for (const QString& target : {QStringLiteral("menu"), QStringLiteral("story")}) {
        const auto runs = platform::testing::RunTogether({InstallFont(oneAfterTheOther, target)});
        ASSERT_EQ(runs[0].run.exitCode, 0) << runs[0].run.err.toStdString();
    }
    const std::string bothFonts =
        ReadFixture(QDir(oneAfterTheOther).filePath("data/menu/menu_us.lgp"));
    int bothWritten = 0;
    for (int trial = 0; trial < kFontTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const QString folder = NewArchiveFolder(root, QStringLiteral("trial%1").arg(trial));
        const auto runs =
            platform::testing::RunTogether({InstallFont(folder, QStringLiteral("menu")),
                                            InstallFont(folder, QStringLiteral("story"))});
        bool both = true;
        for (const auto& started : runs) {
            if (started.run.exitCode == 0) continue;
            both = false;
            EXPECT_EQ(started.run.exitCode, 1) << started.run.err.toStdString();
            EXPECT_TRUE(
                started.run.err.contains(QStringLiteral("Another job is changing the files in")))
                << started.run.err.toStdString();
        }
        if (both) {
            EXPECT_TRUE(ReadFixture(QDir(folder).filePath("data/menu/menu_us.lgp")) == bothFonts);
            ++bothWritten;
        }
        platform::testing::MakeWritable(folder);
    }
    EXPECT_GT(bothWritten, 0);
    for (const QString& name : QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        platform::testing::MakeWritable(root.filePath(name));
}

}  // namespace
}  // namespace reliability
