// The folder session's records and recovery, and its writes with faults planted at its system
// calls. Real kills of real jobs are in reliability/.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <vector>

#include "platform/session/folder_session.h"
#include "platform/session/job_record.h"
#include "platform/testing/fault_env.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/session_jobs.h"
#include "platform/testing/stopped_job.h"

namespace {

using platform::testing::ErrorText;
using platform::testing::LeftOver;
using platform::testing::PlantStoppedJob;
using platform::testing::ReadFixture;
using platform::testing::RecoverFolder;
using platform::testing::WriteFixture;

// Two files with old contents in a fresh folder, and the new contents a planted job was to give
// them. The tests plant that job at different stages of its renames and let RecoverFolder settle
// it.
class StoppedJob : public ::testing::Test {
protected:
    // Called by gtest before each test and again by hand inside a loop, so it must stay
    // repeatable: it does nothing but write the old contents.
    void SetUp() override {
        WriteFixture(a, "old a");
        WriteFixture(b, "old b");
    }
    // Declared before a and b because members are initialised in order and both paths are built
    // from it.
    QTemporaryDir dir;
    const QString a = dir.filePath("a.bin");
    const QString b = dir.filePath("b.bin");
    const std::vector<std::pair<QString, std::string>> kNew{{"a.bin", "new a"}, {"b.bin", "new b"}};
};

TEST_F(StoppedJob, IsFinishedWhenEveryNewFileIsThere) {
    // The count of renames the stopped job had got through: 0 leaves both files old, 1 has a.bin
    // new and b.bin old, 2 has both new. Each stage must end the same way, with the whole group
    // new.
    for (std::size_t renamed = 0; renamed <= 2; ++renamed) {
        SCOPED_TRACE(renamed);
        // The round before left the new contents in place, so the old ones are written back;
        // otherwise later rounds would plant their job over files that already hold the result.
        SetUp();
        PlantStoppedJob(dir.path(), kNew, renamed);
        const QString said = RecoverFolder(dir.path());
        EXPECT_EQ(ReadFixture(a), "new a");
        EXPECT_EQ(ReadFixture(b), "new b");
        EXPECT_EQ(LeftOver(dir.path()), QStringList());
        EXPECT_TRUE(said.contains(QStringLiteral("finished: \"a.bin\", \"b.bin\" replaced")))
            << said.toStdString();
        EXPECT_EQ(RecoverFolder(dir.path()), QString());  // once only
    }
}

TEST_F(StoppedJob, IsUndoneWhenANewFileIsMissing) {
    // One rename done: a.bin is already new, while the new b.bin still waits under its temporary
    // name. Removing that one below makes finishing impossible, so recovery has to take a.bin back
    // as well.
    PlantStoppedJob(dir.path(), kNew, 1);
    // Temporary names begin with a dot, so without QDir::Hidden the list would be empty, nothing
    // would be removed and the job would be finished instead of undone.
    for (const QString& name :
         QDir(dir.path()).entryList({"*tmp.AAAAA1.b.bin"}, QDir::Hidden | QDir::Files))
        QFile::remove(dir.filePath(name));
    // Makes sure the rename of a.bin really happened; if a.bin were still old, the check after
    // recovery would pass without anything having been rolled back.
    ASSERT_EQ(ReadFixture(a), "new a");
    const QString said = RecoverFolder(dir.path());
    EXPECT_EQ(ReadFixture(a), "old a");
    EXPECT_EQ(ReadFixture(b), "old b");
    EXPECT_EQ(LeftOver(dir.path()), QStringList());
    EXPECT_TRUE(
        said.contains(QStringLiteral("rolled back: \"a.bin\", \"b.bin\" left as they were")))
        << said.toStdString();
}

// Copied with its inodes changed (cp -a, a backup restored), the folder recovers by content.
TEST_F(StoppedJob, InACopiedFolderIsFinishedByContent) {
    PlantStoppedJob(dir.path(), kNew, 1);
    const QString copy = dir.filePath("copy");
    // The copy stands beside the temporary folder, not in it, so QTemporaryDir does not remove it
    // and the test does so itself at its end. The name must not exist yet, or cp would put the
    // folder inside it.
    const QString copied = QDir(dir.path()).absolutePath() + "-copy";
    ASSERT_EQ(QProcess::execute("cp", {"-a", dir.path(), copied}), 0);
    RecoverFolder(copied);
    EXPECT_EQ(ReadFixture(copied + "/a.bin"), "new a");
    EXPECT_EQ(ReadFixture(copied + "/b.bin"), "new b");
    EXPECT_EQ(LeftOver(copied), QStringList());
    QDir(copied).removeRecursively();
}

// A record that names a file without a kept old copy never removes it, whatever it says of it.
TEST(RecordWithoutOldCopy, NeverRemovesTheFileItNames) {
    QTemporaryDir dir;
    const QString exe = dir.filePath("FF7.exe");
    WriteFixture(exe, "the game");
    // The first digest matches what FF7.exe holds, as if the rename had been done; the second
    // matches nothing there. Undoing the first by deleting the "new" file would lose the game, as
    // no old copy could replace it.
    for (const std::string newContent : {"the game", "something else"}) {
        SCOPED_TRACE(newContent);
        platform::JobRecord record;
        record.job = "forged";
        // The folder's real device and inode go into the record, so that it describes this very
        // folder and is not passed over as belonging to another.
        struct stat st {};
        ::stat(QFile::encodeName(dir.path()).constData(), &st);
        record.folders.push_back({QDir(dir.path()).canonicalPath(), st.st_dev, st.st_ino});
        // The fields are the folder's index, the file's name, the new file's temporary name and
        // digest, then the old copy's name and digest. The last two are empty, which says no old
        // copy was kept, and the temporary file named here is never created.
        record.replacements.push_back({0,
                                       "FF7.exe",
                                       ".glyphkiln-rosterpen-tmp.AAAAAA.FF7.exe",
                                       platform::ContentDigest(newContent),
                                       {},
                                       {}});
        // Written with the program's own formatter, so the record parses and recovery gets as far
        // as judging its entries.
        WriteFixture(dir.filePath(platform::kJobRecordFile),
                     platform::JobRecordText(record).toStdString());
        RecoverFolder(dir.path());
        EXPECT_EQ(ReadFixture(exe), "the game");
        EXPECT_FALSE(QFile::exists(dir.filePath(platform::kJobRecordFile)));
    }
}

// A spacing change killed between its bytes: the next job writes the rest, by the file's content.
TEST(StoppedPatch, IsFinishedOrLeftWhenTheFileChangedSince) {
    QTemporaryDir dir;
    const QString exe = dir.filePath("FF7.exe");
    // The patch turns the bytes at 10, 20 and 30 from AE to C4. The state called half has just the
    // one at 10 changed, as after a kill between the first write and the second.
    const std::string old(64, '\xAE');
    std::string done = old;
    done[10] = done[20] = done[30] = '\xC4';
    std::string half = old;
    half[10] = '\xC4';
    // Stopped after one byte, before the first and after the last, the file ends fully patched.
    // The fourth file holds x at all three offsets, neither the old byte nor the new one, so it
    // has changed since and must stay as it is.
    struct Case {
        std::string before;
        std::string after;
    } cases[] = {
        {half, done}, {old, done}, {done, done}, {std::string(64, 'x'), std::string(64, 'x')}};
    for (const Case& c : cases) {
        // Both the file and the record are written anew each round, since recovery changes the one
        // and removes the other.
        WriteFixture(exe, c.before);
        platform::JobRecord record;
        record.job = "spacing";
        struct stat st {};
        ::stat(QFile::encodeName(dir.path()).constData(), &st);
        record.folders.push_back({QDir(dir.path()).canonicalPath(), st.st_dev, st.st_ino});
        // The two digests are of the whole file before and after the patch. The half-patched file
        // matches neither, yet it must still be finished, which the old and new byte listed for
        // each offset make possible.
        record.patches.push_back(
            {0,
             "FF7.exe",
             platform::ContentDigest(old),
             platform::ContentDigest(done),
             {{10, "\xAE", "\xC4"}, {20, "\xAE", "\xC4"}, {30, "\xAE", "\xC4"}}});
        WriteFixture(dir.filePath(platform::kJobRecordFile),
                     platform::JobRecordText(record).toStdString());
        RecoverFolder(dir.path());
        EXPECT_EQ(ReadFixture(exe), c.after);
        EXPECT_FALSE(QFile::exists(dir.filePath(platform::kJobRecordFile)));
    }
}

TEST(TemporaryFiles, ALeftOverOneIsRemovedAndALiveOneKept) {
    QTemporaryDir dir;
    // No process holds a lock on this one, which marks it as left by a job that is gone.
    WriteFixture(dir.filePath(".glyphkiln-rosterpen-tmp.Ab3dE9.save00.ff7"), "half");
    const QString live = dir.filePath(".glyphkiln-rosterpen-tmp.Zz3dE9.ffff.tbl");
    WriteFixture(live, "being written");
    // Must stay open until the last check, because closing the file drops its lock and the
    // temporary would then look abandoned.
    QFile held(live);
    ASSERT_TRUE(held.open(QIODevice::ReadOnly));
    // An flock belongs to the open file, not to the process, so a second open of the same file
    // conflicts with it even inside this one test. LOCK_NB makes a failure show at once instead of
    // hanging.
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);  // as a live job holds its own
    const QString said = RecoverFolder(dir.path());
    EXPECT_TRUE(said.contains(QStringLiteral("\"save00.ff7\" left as they were")))
        << said.toStdString();
    // Compared as a whole list, so this shows both that the live file stayed and that the
    // abandoned one went.
    EXPECT_EQ(LeftOver(dir.path()), QStringList{QFileInfo(live).fileName()});
}

// Root removes only its own temporaries: another user's file of that name stays.
TEST(TemporaryFiles, AnotherUsersOneIsNeverRemoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    QTemporaryDir dir;
    const QString theirs = dir.filePath(".glyphkiln-rosterpen-tmp.ABCDEF.notes.txt");
    WriteFixture(theirs, "theirs");
    // The file is unlocked and its name fits the pattern, so its owner is the one thing that keeps
    // it from being removed.
    ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    RecoverFolder(dir.path());
    EXPECT_TRUE(QFile::exists(theirs));
}

// A temporary name is the prefix, six characters, a dot and a name that is not empty. The refused
// ones have four characters, no name after the dot, the random part at the end, and the lock
// file's name.
TEST(TemporaryFiles, NamesAreRecognisedByTheirWholePattern) {
    EXPECT_TRUE(platform::IsTemporaryName(".glyphkiln-rosterpen-tmp.Ab3dE9.a.bin"));
    EXPECT_FALSE(platform::IsTemporaryName(".glyphkiln-rosterpen-tmp.Ab3d.a.bin"));
    EXPECT_FALSE(platform::IsTemporaryName(".glyphkiln-rosterpen-tmp.Ab3dE9."));
    EXPECT_FALSE(platform::IsTemporaryName("save00.ff7.Ab3dE9"));
    EXPECT_FALSE(platform::IsTemporaryName(".glyphkiln-rosterpen.lock"));
}

// A record no job of ours can have written is refused and nothing is touched.
struct PlantedRecord {
    const char* label;
    // Gets the path where the record would stand and puts something else there: a link, a FIFO or
    // a file with wrong text.
    std::function<void(const QString& record)> plant;
    const char* said;  // part of the refusal
};

// Found by gtest through the type's namespace, so a failure shows the label and not the raw bytes
// of the struct.
void PrintTo(const PlantedRecord& planted, std::ostream* os) { *os << planted.label; }

class PlantedRecords : public ::testing::TestWithParam<PlantedRecord> {};

// The opening lines of a well-formed record, with the slash of the folder's path written as %2F.
// The cases below add their entries and, where the record is to be complete, the closing "end"
// line.
const QByteArray kHeader = "glyphkiln-rosterpen job record 2\njob x 0\nfolder 1 1 %2Ftmp\n";

TEST_P(PlantedRecords, AreRefusedAndNeverActedOn) {
    QTemporaryDir dir;
    WriteFixture(dir.filePath("a.bin"), "mine");
    // Bears the temporary name the malformed records give as the new a.bin. Were one of them
    // carried out, a.bin would read "planted".
    WriteFixture(dir.filePath(".glyphkiln-rosterpen-tmp.AAAAAA.a.bin"), "planted");
    const QString record = dir.filePath(platform::kJobRecordFile);
    GetParam().plant(record);
    const platform::testing::ErrorOf error =
        platform::testing::ErrorWithKind([&] { RecoverFolder(dir.path()); });
    EXPECT_TRUE(error.text.contains(QStringLiteral("is not a record this program writes")))
        << error.text.toStdString();
    EXPECT_TRUE(error.text.contains(QString::fromUtf8(GetParam().said)))
        << error.text.toStdString();
    EXPECT_EQ(error.kind, platform::ErrorKind::Refused);
    // Read without opening what stands at the record: a FIFO would block.
    EXPECT_EQ(ReadFixture(dir.filePath("a.bin")), "mine");
    // An unlocked temporary like this is normally cleared away by recovery, so its survival shows
    // that the refusal comes before any tidying.
    EXPECT_EQ(ReadFixture(dir.filePath(".glyphkiln-rosterpen-tmp.AAAAAA.a.bin")), "planted");
    // What was planted stays for the user to look at. exists() follows links, so the link itself
    // is asked about too.
    EXPECT_TRUE(QFileInfo(record).exists() || QFileInfo(record).isSymLink());
}

void WriteRecord(const QString& record, const QByteArray& text) {
    WriteFixture(record, text.toStdString());
}

// Has the length of a SHA-256 in hex, so that a record is not refused for its digest but for the
// defect its case is about.
const QByteArray kDigest(64, 'a');

INSTANTIATE_TEST_SUITE_P(
    Kinds, PlantedRecords,
    ::testing::Values(
        PlantedRecord{"Link",
                      [](const QString& record) {
                          // The first argument is what the link leads to, the second the link that
                          // is made.
                          QFile::link(QFileInfo(record).dir().filePath("a.bin"), record);
                      },
                      "symbolic link"},
        PlantedRecord{
            "Fifo",
            [](const QString& record) { ::mkfifo(QFile::encodeName(record).constData(), 0644); },
            "FIFO"},
        PlantedRecord{"OtherContent",
                      [](const QString& record) { WriteRecord(record, "rm -rf /\n"); },
                      "its content is not that of a record"},
        PlantedRecord{"NoEnd",
                      [](const QString& record) {
                          // Complete but for its last line, like a record cut short while being
                          // written; without "end" it cannot be told whether entries are missing.
                          WriteRecord(record, kHeader +
                                                  "replace 0 a.bin "
                                                  ".glyphkiln-rosterpen-tmp.AAAAAA.a.bin " +
                                                  kDigest + " - -\n");
                      },
                      "its content is not that of a record"},
        PlantedRecord{"OutsideTheFolder",
                      [](const QString& record) {
                          // Decodes to ../a.bin, a file in the parent folder. A record may name
                          // files of its own folders only, so the escaped slash must be checked
                          // after decoding.
                          WriteRecord(record, kHeader +
                                                  "replace 0 ..%2Fa.bin "
                                                  ".glyphkiln-rosterpen-tmp.AAAAAA.a.bin " +
                                                  kDigest + " - -\nend\n");
                      },
                      "its content is not that of a record"},
        PlantedRecord{"NotOurTemporary",
                      [](const QString& record) {
                          // The new file's name lacks the temporary pattern. Followed, this entry
                          // would move a user's own ffff.tbl over a.bin.
                          WriteRecord(record, kHeader + "replace 0 a.bin ffff.tbl " + kDigest +
                                                  " - -\nend\n");
                      },
                      "its content is not that of a record"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlantedRecord, OfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    QTemporaryDir dir;
    const QString record = dir.filePath(platform::kJobRecordFile);
    // The text is complete and lists no work, so ownership is what the refusal rests on.
    WriteFixture(record, (kHeader + "end\n").toStdString());
    ASSERT_EQ(::chown(QFile::encodeName(record).constData(), 65534, 65534), 0);
    const QString error = ErrorText([&] { RecoverFolder(dir.path()); });
    EXPECT_TRUE(error.contains(QStringLiteral("belongs to user 65534"))) << error.toStdString();
    EXPECT_TRUE(QFile::exists(record));
}

// The record's text reads back as what was written.
TEST(JobRecordText, ReadsBackAsWritten) {
    platform::JobRecord record;
    record.job = "abc123";
    record.here = 1;
    // A space and a line break would split the record's fields and lines if they were written
    // plainly, so these two paths test the escaping.
    record.folders = {{"/game folder", 3, 4}, {"/repo\n", 5, 6}};
    record.replacements = {
        {1, "a.bin", ".glyphkiln-rosterpen-tmp.Ab3dE9.a.bin", platform::ContentDigest("n"),
         ".glyphkiln-rosterpen-tmp.Cd3dE9.a.bin", platform::ContentDigest("o")},
        {0,
         "glyphkiln.ini",
         ".glyphkiln-rosterpen-tmp.Ef3dE9.glyphkiln.ini",
         platform::ContentDigest("s"),
         {},
         {}},
        // A removal: no new file, the old one kept.
        {0,
         "b.bin",
         {},
         {},
         ".glyphkiln-rosterpen-tmp.Gh3dE9.b.bin",
         platform::ContentDigest("p")}};
    // The zero byte needs std::string(1, '\0'), as the literal "\0" would convert to an empty
    // string.
    record.patches = {{0,
                       "FF7.exe",
                       platform::ContentDigest("x"),
                       platform::ContentDigest("y"),
                       {{3844580, "\xAE", "\xC4"}, {5823063, std::string(1, '\0'), "\x8D"}}}};
    const std::optional<platform::JobRecord> read =
        platform::ParseJobRecord(platform::JobRecordText(record));
    ASSERT_TRUE(read);
    // Comparing texts covers the fields together but would miss one that the writer itself spoils
    // the same way twice; the two checks after it look at the parsed values directly.
    EXPECT_EQ(platform::JobRecordText(*read), platform::JobRecordText(record));
    EXPECT_EQ(read->folders[1].path, "/repo\n");
    EXPECT_EQ(read->patches[0].bytes[1].newBytes, "\x8D");
}

// Faults planted at the session's system calls, one at a time: the files are as they were and
// the error says which file and why.
struct PlantedFault {
    const char* label;
    const char* call;
    // Counted from 1 among the calls of that name made through the environment.
    int occurrence;
    // The errno the call fails with. ShortWriteThenFull passes 0, which plants a write that takes
    // part of the bytes and reports no error.
    int err;
    const char* nextCall = nullptr;  // a second fault, as well
    int nextOccurrence = 0;
    int nextErr = 0;
};

void PrintTo(const PlantedFault& fault, std::ostream* os) { *os << fault.label; }

class WriteFaults : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(WriteFaults, LeaveEveryFileAsItWas) {
    QTemporaryDir dir;
    WriteFixture(dir.filePath("a.bin"), "old a");
    WriteFixture(dir.filePath("b.bin"), "old b");
    platform::testing::FaultEnv env;
    env.FailAt(GetParam().call, GetParam().occurrence, GetParam().err);
    if (GetParam().nextCall)
        env.FailAt(GetParam().nextCall, GetParam().nextOccurrence, GetParam().nextErr);
    // The session lives inside the lambda, so it is gone, with its own clean-up done, before the
    // files are checked. The environment is declared outside because the session uses it to the
    // end.
    const QString error = ErrorText([&] {
        platform::FolderSession session(env);
        const platform::FolderId folder = session.Open(dir.path(), platform::FolderUse::Game);
        const std::array files{platform::NewContent{session.Output(folder, "a.bin", {}), "new a"},
                               platform::NewContent{session.Output(folder, "b.bin", {}), "new b"}};
        // The order is fixed: folders and outputs are declared first, then Begin, then the writes.
        session.Begin(nullptr);
        session.Replace(files);
    });
    EXPECT_TRUE(error.startsWith("Cannot create file")) << error.toStdString();
    EXPECT_EQ(ReadFixture(dir.filePath("a.bin")), "old a");
    EXPECT_EQ(ReadFixture(dir.filePath("b.bin")), "old b");
    // Checked without a recovery in between: the failing job has to clear away its own
    // temporaries, kept copies and record.
    EXPECT_EQ(LeftOver(dir.path()), QStringList());
}

// The first rename gives the record its name, the second and third put a.bin and b.bin in place.
// So a fault at rename 3 finds a.bin already new, and it must be put back. Writes 1 and 2 carry
// the new contents; when link is refused, the old file is copied instead, and that copy is write
// 3.
INSTANTIATE_TEST_SUITE_P(
    Calls, WriteFaults,
    ::testing::Values(PlantedFault{"FullDiskOnTheSecondFile", "write", 2, ENOSPC},
                      PlantedFault{"ShortWriteThenFull", "write", 1, 0, "write", 2, ENOSPC},
                      PlantedFault{"FlushFails", "fsync", 2, EIO},
                      PlantedFault{"RecordCannotTakeItsName", "rename", 1, EIO},
                      PlantedFault{"FirstRenameFails", "rename", 2, EIO},
                      PlantedFault{"SecondRenameFails", "rename", 3, EXDEV},
                      PlantedFault{"NoHardLinkAndNoRoomForACopy", "link", 1, EPERM, "write", 3,
                                   ENOSPC}),
    [](const auto& info) { return std::string(info.param.label); });

// A file removed in a group with a replaced one: both change, or with a fault at any of the
// group's renames and removals, neither, once the next job has run.
TEST(Removals, GoWithTheirGroupOrNotAtAll) {
    for (const char* call : {"rename", "unlink"}) {
        // Occurrence 0 plants no fault and is the plain success. The higher ones go through the
        // group's calls in turn, and one that falls in the final clean-up may leave the job
        // successful.
        for (int occurrence = 0; occurrence <= 4; ++occurrence) {
            SCOPED_TRACE(std::string(call) + " #" + std::to_string(occurrence));
            QTemporaryDir dir;
            WriteFixture(dir.filePath("a.bin"), "old a");
            WriteFixture(dir.filePath("b.bin"), "old b");
            platform::testing::FaultEnv env;
            if (occurrence > 0) env.FailAt(call, occurrence, EIO);
            const QString error = ErrorText([&] {
                platform::FolderSession session(env);
                const platform::FolderId folder =
                    session.Open(dir.path(), platform::FolderUse::Game);
                // The second entry carries no bytes: remove asks for b.bin to be gone once the
                // group is done.
                const std::array files{
                    platform::NewContent{session.Output(folder, "a.bin", {}), "new a"},
                    platform::NewContent{.place = session.Output(folder, "b.bin", {}),
                                         .bytes = {},
                                         .digest = {},
                                         .remove = true}};
                session.Begin(nullptr);
                session.Replace(files);
            });
            // What a failed clean-up leaves goes with the next job, as for any group.
            RecoverFolder(dir.path());
            // The session's own answer decides what is expected: no error promises that both files
            // changed, an error that neither did. One changed file alone is wrong either way.
            if (error.isEmpty()) {
                EXPECT_EQ(ReadFixture(dir.filePath("a.bin")), "new a");
                EXPECT_FALSE(QFile::exists(dir.filePath("b.bin")));
            } else {
                EXPECT_EQ(ReadFixture(dir.filePath("a.bin")), "old a") << error.toStdString();
                EXPECT_EQ(ReadFixture(dir.filePath("b.bin")), "old b") << error.toStdString();
            }
            EXPECT_EQ(LeftOver(dir.path()), QStringList());
        }
    }
}

// Every new file is on the disk before the first rename: the flush of each comes before it.
TEST(Writes, FlushEveryNewFileBeforeTheFirstRename) {
    QTemporaryDir dir;
    platform::testing::FaultEnv env;
    platform::FolderSession session(env);
    const platform::FolderId folder = session.Open(dir.path(), platform::FolderUse::Game);
    const std::array files{platform::NewContent{session.Output(folder, "a.bin", {}), "a"},
                           platform::NewContent{session.Output(folder, "b.bin", {}), "b"},
                           platform::NewContent{session.Output(folder, "c.ini", {}), "c"}};
    session.Begin(nullptr);
    session.Replace(files);
    const std::vector<std::string>& calls = env.Calls();
    const auto firstRename = std::ranges::find(calls, "rename");
    // Without a rename the count below would run over the whole log and prove nothing about the
    // order.
    ASSERT_NE(firstRename, calls.end());
    // Three new files and the record, each flushed before the record takes its name.
    EXPECT_GE(std::count(calls.begin(), firstRename, std::string("fsync")), 4);
    EXPECT_EQ(ReadFixture(dir.filePath("b.bin")), "b");
}

// A patched file's second name keeps its old bytes: it is replaced, never patched in place.
TEST(Patches, AHardLinkedFileIsReplacedNotPatched) {
    QTemporaryDir dir;
    const QString exe = dir.filePath("FF7.exe");
    WriteFixture(exe, std::string(16, '\xAE'));
    // Gives the same inode a second name. Bytes written in place would show under both, whereas a
    // rename gives FF7.exe a new inode and leaves other.exe the old one.
    ASSERT_EQ(::link(QFile::encodeName(exe).constData(),
                     QFile::encodeName(dir.filePath("other.exe")).constData()),
              0);
    platform::FolderSession session;
    const platform::PlaceId place =
        session.Output(session.Open(dir.path(), platform::FolderUse::Game), "FF7.exe", {});
    session.Begin(nullptr);
    const platform::BytePatch patch{4, {}, "\xC4"};
    // The span points at the local patch, which therefore has to outlive this call.
    session.Patch(place, std::span(&patch, 1));
    std::string patched(16, '\xAE');
    patched[4] = '\xC4';
    EXPECT_EQ(ReadFixture(exe), patched);
    EXPECT_EQ(ReadFixture(dir.filePath("other.exe")), std::string(16, '\xAE'));
}

// A patch failing at its second byte puts the first back.
TEST(Patches, AFailedByteWritePutsTheEarlierOnesBack) {
    QTemporaryDir dir;
    const QString exe = dir.filePath("FF7.exe");
    WriteFixture(exe, std::string(16, '\xAE'));
    platform::testing::FaultEnv env;
    // The byte at offset 2 is written by the first pwrite and the one at 6 fails. Later calls work
    // again, so the session is able to write the first byte back.
    env.FailAt("pwrite", 2, ENOSPC);
    platform::FolderSession session(env);
    const platform::PlaceId place =
        session.Output(session.Open(dir.path(), platform::FolderUse::Game), "FF7.exe", {});
    session.Begin(nullptr);
    const std::array patches{platform::BytePatch{2, {}, "\xC4"},
                             platform::BytePatch{6, {}, "\xC4"}};
    EXPECT_EQ(ErrorText([&] { session.Patch(place, patches); }),
              QStringLiteral("Disk full: \"%1\".").arg(exe));
    // All sixteen bytes are compared, so a C4 left at offset 2 would show.
    EXPECT_EQ(ReadFixture(exe), std::string(16, '\xAE'));
    EXPECT_EQ(LeftOver(dir.path()), QStringList());
}

}  // namespace
