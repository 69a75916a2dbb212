/*
 * Runs the history store against a real temporary game folder. Most tests record jobs through
 * `PendingJob`, read them back with `TrustedJobs`, and compare the manifests and kept files with
 * what was recorded. Others damage what lies on disk and expect the reading to be refused with a
 * given reason. The last test needs no folder and checks only how paths are turned into manifest
 * paths and back.
 */
#include "history/history_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/testing/fixture_files.h"

namespace history {
namespace {

using platform::testing::ErrorText;
using platform::testing::ReadFixture;
using platform::testing::WriteFixture;

// GoogleTest builds a new fixture for each test, so each starts with an empty history and its
// first job is number 1. Some tests below spell that number out.
class HistoryStoreTest : public ::testing::Test {
protected:
    QString Game(const char* name) const {
        return QDir(game_.path()).filePath(QLatin1String(name));
    }
    // A job that replaced a.bin (old content `old`) and created glyphkiln.ini.
    int RecordBuild(const std::string& old, const std::string& now) {
        WriteFixture(Game("a.bin"), old);
        PendingJob job(store_, QStringLiteral("glyphkiln"), QStringLiteral("build"));
        // Must come before a.bin is replaced, while the old content still stands under its name.
        job.KeepReplaced(QStringLiteral("a.bin"), Game("a.bin"), DigestOf(old), DigestOf(now));
        // Only noted, never written to disk: the first test relies on glyphkiln.ini being absent.
        job.NoteCreated(QStringLiteral("glyphkiln.ini"), DigestOf("ini"));
        const int number = job.Commit();
        // Applies the limits after each recorded job, which the test of the limits counts on.
        store_.Prune();
        // The old name is removed before the new content is written. Writing into the existing
        // file would also change a kept copy that is a hard link to it.
        QFile::remove(Game("a.bin"));
        WriteFixture(Game("a.bin"), now);
        return number;
    }
    // Pads the number to six digits: job 1 lies in `job-000001`.
    QString JobFolder(int number) const {
        return QDir(store_.HistoryPath())
            .filePath(QStringLiteral("job-%1").arg(number, 6, 10, QChar(u'0')));
    }

    // Declared before `store_`, whose initializer takes the folder's path; members are built in
    // the order they are declared.
    QTemporaryDir game_;
    HistoryStore store_{game_.path(), IsGameFile};
};

TEST_F(HistoryStoreTest, KeepsTheOldFileAsALinkAndListsTheJob) {
    WriteFixture(Game("a.bin"), "old sheet");
    struct stat before {};
    ::stat(QFile::encodeName(Game("a.bin")).constData(), &before);
    const int number = RecordBuild("old sheet", "new sheet");
    const std::vector<StoredJob> jobs = store_.TrustedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].manifest.number, number);
    EXPECT_EQ(jobs[0].manifest.what, QStringLiteral("build"));
    const QString kept = QDir(jobs[0].folder).filePath(jobs[0].manifest.files[0].kept);
    EXPECT_EQ(ReadFixture(kept), "old sheet");
    EXPECT_EQ(FileDigest(kept), jobs[0].manifest.files[0].before);
    // The job noted this file as created but nothing wrote it, so this also checks that a missing
    // file gives an empty digest.
    EXPECT_EQ(FileDigest(Game("glyphkiln.ini")), QByteArray());
    // A lower bound: the nine bytes of the old content must be counted, and whatever else the
    // store adds is left open.
    EXPECT_GE(jobs[0].bytes, qint64(std::string("old sheet").size()));
}

TEST_F(HistoryStoreTest, KeepsTheNewestJobsWithinTheLimits) {
    store_.SetLimits({3, std::int64_t(1) << 30});
    for (int i = 0; i < 5; ++i) RecordBuild("old " + std::to_string(i), "new " + std::to_string(i));
    std::vector<int> numbers;
    for (const StoredJob& job : store_.TrustedJobs()) numbers.push_back(job.manifest.number);
    EXPECT_EQ(numbers, (std::vector<int>{3, 4, 5}));
    // Numbers are never reused, so a manifest always names the job it was.
    EXPECT_EQ(RecordBuild("x", "y"), 6);
    // No build or prune follows this call, so the new limit must have taken hold on the jobs
    // already there by the time they are listed. One byte is less than jobs 4 and 5 keep, so only
    // job 6 can stay.
    store_.SetLimits({20, 1});
    ASSERT_EQ(store_.TrustedJobs().size(), 1u);
    EXPECT_EQ(store_.Limits().bytes, 1);
}

TEST_F(HistoryStoreTest, AStoppedJobsHalfMadeFolderGoesAtTheNextPrune) {
    {
        // The inner scope ends the job's life before the folder is looked at, so its destructor
        // has already run.
        PendingJob job(store_, QStringLiteral("glyphkiln"), QStringLiteral("build"));
        WriteFixture(Game("a.bin"), "sheet");
        job.KeepReplaced(QStringLiteral("a.bin"), Game("a.bin"), DigestOf("sheet"), DigestOf("n"));
        // Not committed: the destructor removes it.
    }
    // The pending folder's name begins with a dot. Without `QDir::Hidden` a leftover one would not
    // be listed and the check would pass regardless.
    EXPECT_EQ(QDir(store_.HistoryPath())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    // Plays a process that was killed before any destructor could run: only the prune is left to
    // clear the folder.
    QDir(store_.HistoryPath()).mkdir(QStringLiteral(".pending-left"));
    WriteFixture(QDir(store_.HistoryPath()).filePath(QStringLiteral(".pending-left/old-1")), "x");
    store_.Prune();
    EXPECT_FALSE(
        QFileInfo::exists(QDir(store_.HistoryPath()).filePath(QStringLiteral(".pending-left"))));
    EXPECT_TRUE(store_.TrustedJobs().empty());
}

TEST_F(HistoryStoreTest, RefusesEntriesThatAreNotOurs) {
    const int number = RecordBuild("old", "new");
    const QString manifest = QDir(JobFolder(number)).filePath(QStringLiteral("manifest"));
    const std::string text = ReadFixture(manifest);
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* said;
    };
    // Each case spoils one thing and names a piece of the message it must cause. The manifest
    // cases edit a copy of `text`, so no change carries over to the next.
    const std::vector<Case> cases{
        {"ManifestNamingOutside",
         [&] {
             std::string planted = text;
             // The ten characters of `file a.bin` are replaced. The slashes are percent-encoded as
             // in a real manifest, so the path rule has to judge the decoded name.
             planted.replace(planted.find("file a.bin"), 10, "file ..%2F..%2Fetc%2Fpasswd");
             QFile::remove(manifest);
             WriteFixture(manifest, planted);
         },
         "none of the game's files"},
        {"ManifestIsALink",
         [&] {
             QFile::remove(manifest);
             // The link leads to a perfectly good manifest, so the link itself is the only thing
             // to refuse.
             WriteFixture(Game("elsewhere"), text);
             QFile::link(Game("elsewhere"), manifest);
         },
         "symbolic link"},
        {"KeptFileIsALink",
         [&] {
             const QString kept = QDir(JobFolder(number)).filePath(QStringLiteral("old-1"));
             QFile::remove(kept);
             QFile::link(QStringLiteral("/etc/passwd"), kept);
         },
         "symbolic link"},
        {"ManifestOfAnotherJob",
         [&] {
             std::string planted = text;
             // The folder is still that of job 1 while its manifest now says 9.
             planted.replace(planted.find("job 1"), 5, "job 9");
             QFile::remove(manifest);
             WriteFixture(manifest, planted);
         },
         "names job 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh copy of the job.
        QDir(JobFolder(number)).removeRecursively();
        QDir().mkpath(JobFolder(number));
        WriteFixture(manifest, text);
        WriteFixture(QDir(JobFolder(number)).filePath(QStringLiteral("old-1")), "old");
        // Shows that the rebuilt job is accepted before anything is planted, so the refusal below
        // comes from the case and not from the rebuilding.
        ASSERT_EQ(store_.TrustedJobs().size(), 1u);
        c.plant();
        const QString refused = ErrorText([&] { store_.TrustedJobs(); });
        EXPECT_TRUE(refused.contains(QString::fromUtf8(c.said))) << refused.toStdString();
        EXPECT_TRUE(refused.contains(u"not acted on"));
        // A prune never removes what it does not trust.
        store_.SetLimits({1, 0});
        EXPECT_TRUE(QFileInfo::exists(JobFolder(number)));
    }
}

TEST_F(HistoryStoreTest, RefusesAFileOfAnotherUserWhenRunAsRoot) {
    // Without root the test is skipped, not passed: the ownership check is exercised here only in
    // a run as root.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const int number = RecordBuild("old", "new");
    const QString manifest = QDir(JobFolder(number)).filePath(QStringLiteral("manifest"));
    platform::testing::HandOver(manifest, 0644);
    // The game folder is root's: a manifest of nobody is neither the user's nor its owner's.
    EXPECT_TRUE(ErrorText([&] { store_.TrustedJobs(); }).contains(u"belongs to user"));
}

TEST_F(HistoryStoreTest, OneJobsPatchesOfOneFileMakeOneEntry) {
    // The story spacing writes its three offsets as three commits; the job is one.
    PendingJob job(store_, QStringLiteral("glyphkiln"), QStringLiteral("spacing --story C"));
    job.NotePatched(QStringLiteral("FF7.exe"), DigestOf("e0"), DigestOf("e1"),
                    {{30, "\xae", "\x2e"}});
    job.NotePatched(QStringLiteral("FF7.exe"), DigestOf("e1"), DigestOf("e2"),
                    {{10, "\xae", "\x2e"}});
    // Each commit of the session names the job at once; a later one replaces its manifest.
    EXPECT_EQ(job.Commit(), 1);
    // Offset 30 is patched a second time, after a commit. Its old byte here, 2e, is only what the
    // first patch wrote, so it must not end up in the manifest as the byte to restore.
    job.NotePatched(QStringLiteral("FF7.exe"), DigestOf("e2"), DigestOf("e3"),
                    {{30, "\x2e", "\x8d"}});
    EXPECT_EQ(job.Commit(), 1);
    const std::vector<StoredJob> jobs = store_.TrustedJobs();
    ASSERT_EQ(jobs.size(), 1u);
    ASSERT_EQ(jobs[0].manifest.files.size(), 1u);
    const FileChange& exe = jobs[0].manifest.files[0];
    // The three steps e0 to e1, e1 to e2 and e2 to e3 fold into one change that keeps the first
    // `before` and the last `after`.
    EXPECT_EQ(exe.before, DigestOf("e0"));
    EXPECT_EQ(exe.after, DigestOf("e3"));
    // Offset 30 goes straight from ae to 8d. The patches come sorted by offset although 30 was
    // noted first; `ParseManifest` refuses them out of order.
    EXPECT_EQ(exe.patches, (std::vector<BytePatch>{{10, "\xae", "\x2e"}, {30, "\xae", "\x8d"}}));
}

TEST(ManifestPaths, AreRelativeInsideTheGameFolderAndFullOutside) {
    EXPECT_EQ(ManifestPath(QStringLiteral("/g"), QStringLiteral("/g/data/menu/menu_us.lgp")),
              QStringLiteral("data/menu/menu_us.lgp"));
    EXPECT_EQ(ManifestPath(QStringLiteral("/g"), QStringLiteral("/saves/s.ff7")),
              QStringLiteral("/saves/s.ff7"));
    // `/g2` begins with the same characters as `/g` but is another folder, so comparing bare
    // prefixes would be wrong here.
    EXPECT_EQ(ManifestPath(QStringLiteral("/g"), QStringLiteral("/g2/s.ff7")),
              QStringLiteral("/g2/s.ff7"));
    EXPECT_EQ(PathInGame(QStringLiteral("/g"), QStringLiteral("a.bin")),
              QStringLiteral("/g/a.bin"));
}

}  // namespace
}  // namespace history
