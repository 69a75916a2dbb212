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

#include "platform/backup_copy.h"
#include "platform/byte_file.h"
#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/whole_file.h"
#include "platform/write_together.h"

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
    WriteWholeFile(path, "new");
    EXPECT_EQ(ReadFixture(path), "new");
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
    ASSERT_EQ(QFileInfo(comm).size(), 0);
    const std::string name = platform::ReadWholeFile(comm, kBound);
    ASSERT_GT(name.size(), 1u);
    EXPECT_EQ(platform::ReadWholeFile(comm, std::int64_t(name.size())), name);
    const auto refusal = [](const QString& path, std::size_t bound) {
        return QStringLiteral(
                   "Cannot open file \"%1\". It holds more than the %2 bytes it can hold "
                   "here.")
            .arg(path)
            .arg(bound);
    };
    EXPECT_EQ(ErrorText([&] { platform::ReadWholeFile(comm, std::int64_t(name.size()) - 1); }),
              refusal(comm, name.size() - 1));
    const QString status = QStringLiteral("/proc/self/status");
    EXPECT_EQ(ErrorText([&] { platform::ReadWholeFile(status, 16); }), refusal(status, 16));
}

TEST(WholeFile, RefusesAReadOnlyFileAndKeepsIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    WriteWholeFile(path, "old");
    MakeReadOnly(path);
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
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString error = ErrorText([&] { WriteWholeFile(path, "new"); });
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
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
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
    const std::array files{platform::FileContent{first, "new a"},
                           platform::FileContent{created, "new c"},
                           platform::FileContent{refusing, "new b"}};
    platform::WriteWholeFiles(files);
    EXPECT_EQ(ReadFixture(first), "new a");
    EXPECT_EQ(ReadFixture(created), "new c");
    EXPECT_EQ(ReadFixture(refusing), "new b");

    WriteWholeFile(first, "old a");
    QFile::remove(created);
    WriteWholeFile(refusing, "old b");
    const auto before = platform::testing::Snapshot(dir.path());
    // The last file cannot be replaced: everything is put back as it was, nothing is left over.
    if (!SetImmutable(refusing, true))
        GTEST_SKIP() << "no immutable flag here (root on ext4 has it)";
    const QString error = ErrorText([&] { platform::WriteWholeFiles(files); });
    SetImmutable(refusing, false);
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(platform::FullPath(refusing))))
        << error.toStdString();
    EXPECT_EQ(platform::testing::Snapshot(dir.path()), before);
}

// Fails the next rename onto a file of this name with `err`, once: the replacement itself fails
// after every new file is written and the record is made, where nothing else can make it fail.
// Every other rename of the test program (Qt's too) goes through unchanged.
struct {
    const char* onto = nullptr;
    int err = 0;
} renameFault;

class FailedRenameOnto {
public:
    FailedRenameOnto(const char* fileName, int err) { renameFault = {fileName, err}; }
    ~FailedRenameOnto() { renameFault = {}; }
    FailedRenameOnto(const FailedRenameOnto&) = delete;
    FailedRenameOnto& operator=(const FailedRenameOnto&) = delete;
};

}  // namespace

// The replacement's renames reach this one, linked into the test program, instead of the C
// library's.
extern "C" int rename(const char* from, const char* to) noexcept {
    const char* name = std::strrchr(to, '/');
    name = name ? name + 1 : to;
    if (renameFault.onto && std::strcmp(name, renameFault.onto) == 0) {
        errno = renameFault.err;
        renameFault = {};
        return -1;
    }
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

// A replacement that fails after the first file of the group has its new content puts that file
// back (and removes a file it created), so that the group is as it was, with nothing of ours left.
TEST(WholeFiles, AReplacementFailingAfterTheFirstPutsTheEarlierOnesBack) {
    const struct {
        const char* label;
        std::vector<const char*> group;  // in the order of writing; b.bin fails
    } cases[] = {
        {"second of two", {"a.bin", "b.bin"}},
        {"third, after a created one", {"a.bin", "c.bin", "b.bin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        WriteWholeFile(dir.filePath("a.bin"), "old a");
        WriteWholeFile(dir.filePath("b.bin"), "old b");
        std::vector<std::string> contents;
        for (const char* name : c.group) contents.push_back(std::string("new ") + name);
        std::vector<platform::FileContent> files;
        for (std::size_t i = 0; i < c.group.size(); ++i)
            files.push_back({dir.filePath(c.group[i]), contents[i]});
        const auto before = platform::testing::Snapshot(dir.path());
        QString error;
        {
            const FailedRenameOnto fault("b.bin", EIO);
            error = ErrorText([&] { platform::WriteWholeFiles(files); });
        }
        EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". %2")
                             .arg(platform::FullPath(dir.filePath("b.bin")),
                                  QString::fromLocal8Bit(std::strerror(EIO))));
        EXPECT_EQ(platform::testing::Snapshot(dir.path()), before);
        EXPECT_EQ(platform::testing::LeftOver(dir.path()), QStringList());
        // Without the fault the same group is replaced whole.
        platform::WriteWholeFiles(files);
        for (std::size_t i = 0; i < c.group.size(); ++i)
            EXPECT_EQ(ReadFixture(files[i].path), contents[i]) << c.group[i];
    }
}

TEST(WholeFile, PristineCopyIsMadeOnceAndNeverOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("save.ff7");
    WriteWholeFile(path, "first");
    platform::KeepPristineCopy(path, kBound);
    WriteWholeFile(path, "second");
    platform::KeepPristineCopy(path, kBound);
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
        reason.replace(QStringLiteral("%1"), platform::FullPath(path));
        EXPECT_EQ(ErrorText([&] { platform::KeepPristineCopy(path, kBound); }),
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
    ASSERT_EQ(before.mode, 0640u);

    platform::KeepPristineCopy(path, kBound);
    WriteWholeFile(path, "new");

    EXPECT_EQ(ReadFixture(path), "new");
    EXPECT_EQ(platform::testing::OwnershipOf(path), before);
    EXPECT_EQ(ReadFixture(path + ".bak"), "old");
    EXPECT_EQ(platform::testing::OwnershipOf(path + ".bak"), before);
}

TEST(IoErrorFromErrno, MapsTheSystemErrorsToTheByteFileTable) {
    using platform::IoCode;
    QTemporaryDir dir;
    const QString inAFolder = dir.filePath("FF7.exe");
    const QString inAMissingFolder = dir.filePath("data/menu/menu_us.lgp");
    const struct {
        int err;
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
        EXPECT_EQ(int(error.Code()), int(c.code))
            << std::strerror(c.err) << " for " << c.path.toStdString();
        EXPECT_EQ(error.Text(), QStringLiteral("%1: \"%2\".")
                                    .arg(QString::fromLatin1(c.text), platform::FullPath(c.path)))
            << std::strerror(c.err);
    }
}

TEST(ByteFile, ReportsTheByteFileCodes) {
    QTemporaryDir dir;
    const QString file = dir.filePath("FF7.exe");
    WriteWholeFile(file, "abc");
    using platform::IoCode;
    const auto code = [](const std::function<void()>& call) -> std::optional<IoCode> {
        try {
            call();
        } catch (const platform::IoError& e) {
            return e.Code();
        }
        return std::nullopt;
    };
    EXPECT_EQ(code([&] { platform::ByteFile::OpenExisting(dir.filePath("missing.exe"), kBound); }),
              IoCode::FileNotFound);
    EXPECT_EQ(code([&] {
                  platform::ByteFile::OpenExisting(dir.filePath("data/menu/menu_us.lgp"), kBound);
              }),
              IoCode::PathNotFound);
    EXPECT_EQ(code([&] {
                  auto f = platform::ByteFile::OpenExisting(file, kBound);
                  char buffer[4];
                  f.Read(buffer, 4);
              }),
              IoCode::ReadBeyondEnd);
    MakeReadOnly(file);
    EXPECT_EQ(code([&] { platform::ByteFile::OpenExisting(file, kBound); }), IoCode::AccessDenied);
    EXPECT_EQ(ReadFixture(file), "abc");
}

// A byte-file text names the file by its full path, also one given relative to the working folder.
TEST(ByteFile, TextsNameTheFullPathOfARelativeOne) {
    QTemporaryDir dir;
    const QString working = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString error =
        ErrorText([] { platform::ByteFile::OpenExisting(QStringLiteral("FF7.exe"), kBound); });
    ASSERT_TRUE(QDir::setCurrent(working));
    EXPECT_EQ(
        error,
        QStringLiteral("File not found: \"%1/FF7.exe\".").arg(QDir(dir.path()).canonicalPath()));
}

TEST(ByteFile, WritesInPlaceWithoutTruncating) {
    QTemporaryDir dir;
    const QString path = dir.filePath("FF7.exe");
    WriteWholeFile(path, "abcdef");
    auto file = platform::ByteFile::OpenExisting(path, kBound);
    file.Seek(2);
    file.Write("XY", 2);
    EXPECT_EQ(file.Size(), 6);
    file.Close();
    EXPECT_EQ(ReadFixture(path), "abXYef");
}

}  // namespace
