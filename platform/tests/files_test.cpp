/*
 * Exercises whole-file reads and writes, jobs run through folder sessions, and the error codes and
 * texts they report, on real files in temporary folders. Failures are caught and compared as text
 * or as a code, and the file or a snapshot of the folder is then compared with its earlier state.
 * Some checks depend on the user and the file system: one test is skipped for root, and another
 * skips its second half where the immutable flag cannot be set.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/session/byte_file.h"
#include "platform/session/folder_session.h"
#include "platform/session/whole_file.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/session_jobs.h"

namespace {

using platform::WriteWholeFile;
using platform::testing::ReadFixture;

using platform::testing::ErrorText;

// A bound no fixture here comes near.
constexpr std::int64_t kBound = 1 << 20;
using platform::testing::MakeReadOnly;

TEST(WholeFile, ReplacesAnExistingFileWithExactlyTheNewBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    WriteWholeFile(path, std::string(5000, 'x'));
    // Three bytes over 5000: a write into the old file without cutting it would leave 4997 'x'
    // behind.
    WriteWholeFile(path, "new");
    EXPECT_EQ(ReadFixture(path), "new");
    // Empty content is a valid replacement and must not be taken for "nothing to write".
    WriteWholeFile(path, "");
    EXPECT_EQ(ReadFixture(path), "");
}

// A file is read whole up to the bound and refused one byte beyond it, whatever size it reports:
// its own, or 0 as the kernel's files do.
TEST(WholeFile, AFileIsReadUpToTheBoundWhateverSizeItReports) {
    QTemporaryDir dir;
    const QString exact = dir.filePath("exact.bin");
    WriteWholeFile(exact, std::string(64, 'x'));
    EXPECT_EQ(platform::ReadWholeFile(exact, 64), std::string(64, 'x'));
    const QString comm = QStringLiteral("/proc/self/comm");  // the program's name and a line break
    // The precondition of the test: a reader that trusted the reported size would return nothing
    // here.
    ASSERT_EQ(QFileInfo(comm).size(), 0);
    const std::string name = platform::ReadWholeFile(comm, kBound);
    // At least two bytes, so that the bound of one byte less used below is still positive.
    ASSERT_GT(name.size(), 1u);
    EXPECT_EQ(platform::ReadWholeFile(comm, std::int64_t(name.size())), name);
    // The path goes in as it is, since both callers pass an absolute one.
    const auto refusal = [](const QString& path, std::size_t bound) {
        return QStringLiteral(
                   "Cannot open file \"%1\". It holds more than the %2 bytes it can hold "
                   "here.")
            .arg(path)
            .arg(bound);
    };
    // If the name and its line break take 11 bytes, a bound of 11 reads them and a bound of 10 is
    // refused with "more than the 10 bytes". The text gives no actual size, because the file
    // reports 0.
    EXPECT_EQ(ErrorText([&] { platform::ReadWholeFile(comm, std::int64_t(name.size()) - 1); }),
              refusal(comm, name.size() - 1));
    const QString status = QStringLiteral("/proc/self/status");
    // This file is far longer than 16 bytes, so the refusal is also seen well past the bound and
    // not just one byte over it.
    EXPECT_EQ(ErrorText([&] { platform::ReadWholeFile(status, 16); }), refusal(status, 16));
}

TEST(WholeFile, RefusesAReadOnlyFileAndKeepsIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    WriteWholeFile(path, "old");
    MakeReadOnly(path);
    // A rename over a file needs write permission on the folder, not on the file. The file's own
    // mode therefore has to be respected for this refusal to appear.
    EXPECT_EQ(ErrorText([&] { WriteWholeFile(path, "new"); }),
              QStringLiteral("Cannot create file \"%1\". Permission denied")
                  .arg(platform::FullPath(path)));
    EXPECT_EQ(ReadFixture(path), "old");
}

TEST(WholeFile, ReadOnlyFolderRefusesForAnOrdinaryUser) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the unprivileged run covers this";
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    WriteWholeFile(path, "old");
    // Without the write bit no name can be added or replaced in the folder. The execute bit stays
    // so that the file inside can still be reached.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString error = ErrorText([&] { WriteWholeFile(path, "new"); });
    // Restored before the checks, so that the temporary folder can be removed however they turn
    // out.
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(platform::FullPath(path))))
        << error.toStdString();
    EXPECT_EQ(ReadFixture(path), "old");
}

// Sets or clears the immutable flag, which refuses even root a rename over the file; false where
// the process or the file system cannot.
bool SetImmutable(const QString& path, bool immutable) {
    // Reading rights are enough here, as the flags are changed through ioctl() and not by writing
    // to the file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    // The current flags are read first because the set call replaces the whole word. If 0x80000 is
    // read, setting writes 0x80010 and clearing writes 0x80000 again.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // The set call is skipped when the read failed; otherwise the 0 in `flags` would wipe the
    // file's other flags.
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

TEST(WholeFiles, ReplaceTogetherAndAFailedReplacementPutsTheEarlierOnesBack) {
    QTemporaryDir dir;
    const QString first = dir.filePath("a.bin");
    const QString created = dir.filePath("c.bin");
    const QString refusing = dir.filePath("b.bin");
    WriteWholeFile(first, "old a");
    WriteWholeFile(refusing, "old b");
    // The order matters: the file that will refuse comes last, so one replacement and one creation
    // precede it and both kinds have to be undone.
    const std::vector<std::pair<QString, std::string>> files{
        {first, "new a"}, {created, "new c"}, {refusing, "new b"}};
    platform::testing::ReplaceTogether(files);
    EXPECT_EQ(ReadFixture(first), "new a");
    EXPECT_EQ(ReadFixture(created), "new c");
    EXPECT_EQ(ReadFixture(refusing), "new b");

    // Back to the starting state, with "c.bin" missing again, since the first half of the test has
    // changed all three files.
    WriteWholeFile(first, "old a");
    QFile::remove(created);
    WriteWholeFile(refusing, "old b");
    const auto before = platform::testing::Snapshot(dir.path());
    // The last file cannot be replaced: everything is put back as it was, nothing is left over.
    if (!SetImmutable(refusing, true))
        GTEST_SKIP() << "no immutable flag here (root on ext4 has it)";
    const QString error = ErrorText([&] { platform::testing::ReplaceTogether(files); });
    // Cleared before the checks, because an immutable file could not be deleted with the temporary
    // folder.
    SetImmutable(refusing, false);
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(platform::FullPath(refusing))))
        << error.toStdString();
    // Equality means that "a.bin" holds its old bytes, "c.bin" is gone again and no temporary file
    // remains.
    EXPECT_EQ(platform::testing::Snapshot(dir.path()), before);
}

TEST(WholeFile, PristineCopyIsMadeOnceAndNeverOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("save.ff7");
    WriteWholeFile(path, "first");
    platform::testing::KeepPristineCopy(path, kBound);
    WriteWholeFile(path, "second");
    // The file now holds "second", so a copy made again at this point would show in the backup.
    platform::testing::KeepPristineCopy(path, kBound);
    EXPECT_EQ(ReadFixture(path + ".bak"), "first");
}

TEST(WholeFile, PristineCopyThatCannotBeMadeSaysWhyAndChangesNothing) {
    const struct {
        const char* label;
        bool folderInTheWay;  // a folder where the ".bak" would go
        bool original;        // whether the file to copy exists
        const char* reason;
    } cases[] = {
        {"no original", false, false, "Cannot open file \"%1\". No such file or directory"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath("save.ff7");
        if (c.original) WriteWholeFile(path, "first");
        if (c.folderInTheWay) {
            ASSERT_TRUE(QDir(dir.path()).mkdir("save.ff7.bak"));
        }
        const auto before = platform::testing::Snapshot(dir.path());
        QString reason = QString::fromLatin1(c.reason);
        // The path is put in with replace(), and the finished reason then goes into a single arg()
        // call. A "%1" that happened to be in the path is thus not filled in a second time.
        reason.replace(QStringLiteral("%1"), platform::FullPath(path));
        // The expected text names two files: the backup that could not be created and then, as the
        // reason, the original that could not be opened.
        EXPECT_EQ(ErrorText([&] { platform::testing::KeepPristineCopy(path, kBound); }),
                  QStringLiteral("Cannot create file \"%1.bak\". %2")
                      .arg(platform::FullPath(path), reason))
            << c.label;
        EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(dir.path())),
                  QStringList{})
            << c.label;
        EXPECT_EQ(QFileInfo(path + ".bak").isDir(), c.folderInTheWay) << c.label;
    }
}

// As root the file belongs to nobody:nogroup, which only root may give away; as an ordinary user it
// stays the user's own, and the mode shows a fault.
TEST(WholeFile, ReplacementAndPristineCopyKeepOwnerGroupAndModeAlsoForAnOrdinaryUser) {
    QTemporaryDir dir;
    const QString path = dir.filePath("save00.ff7");
    WriteWholeFile(path, "old");
    const platform::testing::Ownership before = platform::testing::HandOver(path, 0640);
    // Stops here if the mode did not take, as the comparisons with `before` would then prove
    // little.
    ASSERT_EQ(before.mode, 0640u);

    // The copy comes before the replacement, so the backup must hold "old" while the file goes on
    // to "new".
    platform::testing::KeepPristineCopy(path, kBound);
    WriteWholeFile(path, "new");

    EXPECT_EQ(ReadFixture(path), "new");
    EXPECT_EQ(platform::testing::OwnershipOf(path), before);
    EXPECT_EQ(ReadFixture(path + ".bak"), "old");
    // A newly created file would by default take the process's user and a mode shaped by the
    // umask, so a match with `before` shows that they were carried over.
    EXPECT_EQ(platform::testing::OwnershipOf(path + ".bak"), before);
}

TEST(IoErrorFromErrno, MapsTheSystemErrorsToTheByteFileTable) {
    using platform::IoCode;
    QTemporaryDir dir;
    const QString inAFolder = dir.filePath("FF7.exe");
    // Neither "data" nor "data/menu" is created. ENOENT therefore has two rows: a missing file in
    // an existing folder is "File not found", one in a missing folder is "Invalid filename".
    const QString inAMissingFolder = dir.filePath("data/menu/menu_us.lgp");
    const struct {
        int err;
        // A reference to one of the two strings above, which have to outlive the table.
        const QString& path;
        IoCode code;
        const char* text;
    } cases[] = {
        {ENOENT, inAFolder, IoCode::FileNotFound, "File not found"},
        {ENOENT, inAMissingFolder, IoCode::PathNotFound, "Invalid filename"},
        {ENOTDIR, inAFolder, IoCode::PathNotFound, "Invalid filename"},
        {ENAMETOOLONG, inAFolder, IoCode::PathNotFound, "Invalid filename"},
        {EMFILE, inAFolder, IoCode::TooManyOpenFiles, "Too many open files"},
        {ENFILE, inAFolder, IoCode::TooManyOpenFiles, "Too many open files"},
        {EACCES, inAFolder, IoCode::AccessDenied, "File access denied"},
        {EPERM, inAFolder, IoCode::AccessDenied, "File access denied"},
        {EROFS, inAFolder, IoCode::AccessDenied, "File access denied"},
        {ETXTBSY, inAFolder, IoCode::AccessDenied, "File access denied"},
        {EISDIR, inAFolder, IoCode::AccessDenied, "File access denied"},
        {ENOSPC, inAFolder, IoCode::DiskFull, "Disk full"},
        {EDQUOT, inAFolder, IoCode::DiskFull, "Disk full"},
        {EFBIG, inAFolder, IoCode::DiskFull, "Disk full"},
        // Anything else shows the system's own number, even one that is also a table code.
        {EIO, inAFolder, IoCode::Unlisted, "I/O error 5"},
        {EINVAL, inAFolder, IoCode::Unlisted, "I/O error 22"},
        {ESPIPE, inAFolder, IoCode::Unlisted, "I/O error 29"},
    };
    for (const auto& c : cases) {
        const platform::IoError error = platform::IoErrorFromErrno(c.err, c.path);
        // Compared as integers so that a failure prints plain numbers.
        EXPECT_EQ(int(error.Code()), int(c.code))
            << std::strerror(c.err) << " for " << c.path.toStdString();
        // For ENOSPC this gives `Disk full: "<full path>".`, the same shape as for the unlisted
        // errors.
        EXPECT_EQ(error.Text(), QStringLiteral("%1: \"%2\".")
                                    .arg(QString::fromLatin1(c.text), platform::FullPath(c.path)))
            << std::strerror(c.err);
    }
}

// A patch job's check of the file it opens in place, as the spacing patch makes it.
void OpenToPatch(const QString& path) {
    // The place is obtained before Begin() and checked after it. Callers look only at the error
    // that comes out, not at which of these calls raised it.
    platform::FolderSession session;
    const QFileInfo info(path);
    const platform::PlaceId place =
        session.Output(session.Open(info.path(), platform::FolderUse::Game), info.fileName(), {});
    session.Begin(nullptr);
    session.CheckPatchable(place);
}

TEST(ByteFile, ReportsTheByteFileCodes) {
    QTemporaryDir dir;
    const QString file = dir.filePath("FF7.exe");
    WriteWholeFile(file, "abc");
    using platform::IoCode;
    // Other exceptions pass through and fail the test. Without any exception the result is
    // nullopt, which equals none of the expected codes.
    const auto code = [](const std::function<void()>& call) -> std::optional<IoCode> {
        try {
            call();
        } catch (const platform::IoError& e) {
            return e.Code();
        }
        return std::nullopt;
    };
    EXPECT_EQ(code([&] { OpenToPatch(dir.filePath("missing.exe")); }), IoCode::FileNotFound);
    EXPECT_EQ(code([&] { OpenToPatch(dir.filePath("data/menu/menu_us.lgp")); }),
              IoCode::PathNotFound);
    EXPECT_EQ(code([&] {
                  auto f = platform::ByteFile::OpenForReading(file, kBound);
                  char buffer[4];
                  // Four bytes are asked of a file of three: a short read is reported as an error,
                  // not as a smaller count.
                  f.Read(buffer, 4);
              }),
              IoCode::ReadBeyondEnd);
    MakeReadOnly(file);
    EXPECT_EQ(code([&] { OpenToPatch(file); }), IoCode::AccessDenied);
    // The refused check must also have left the content alone.
    EXPECT_EQ(ReadFixture(file), "abc");
}

// A byte-file text names the file by its full path, also one given relative to the working folder.
TEST(ByteFile, TextsNameTheFullPathOfARelativeOne) {
    QTemporaryDir dir;
    const QString working = QDir::currentPath();
    // The working folder belongs to the whole process, so it is set back before the result is
    // compared. ErrorText() turns the refusal into a string, which lets control reach that line.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString error = ErrorText([] { OpenToPatch(QStringLiteral("FF7.exe")); });
    ASSERT_TRUE(QDir::setCurrent(working));
    // The canonical path is expected because the working folder is reported with links resolved,
    // which matters where the temporary folder is reached through one.
    EXPECT_EQ(
        error,
        QStringLiteral("File not found: \"%1/FF7.exe\".").arg(QDir(dir.path()).canonicalPath()));
}

TEST(ByteFile, PatchesInPlaceWithoutTruncating) {
    QTemporaryDir dir;
    const QString path = dir.filePath("FF7.exe");
    WriteWholeFile(path, "abcdef");
    platform::FolderSession session;
    const platform::PlaceId place =
        session.Output(session.Open(dir.path(), platform::FolderUse::Game), "FF7.exe", {});
    session.Begin(nullptr);
    // Two bytes at offset 2: "cd" in "abcdef" becomes "XY", while "ef" after it and the length of
    // 6 stay.
    const platform::BytePatch patch{2, {}, "XY"};
    session.Patch(place, std::span(&patch, 1));
    EXPECT_EQ(ReadFixture(path), "abXYef");
    // Looked at while the session is still alive, so tidying up cannot be left to its destructor.
    EXPECT_EQ(platform::testing::LeftOver(dir.path()), QStringList());
}

}  // namespace
