#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "platform/byte_file.h"
#include "platform/error.h"
#include "platform/game_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/whole_file.h"

namespace {

using platform::ReadWholeFile;
using platform::WriteWholeFile;

using platform::testing::ErrorText;
using platform::testing::MakeReadOnly;

TEST(WholeFile, ReplacesAnExistingFileWithExactlyTheNewBytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    WriteWholeFile(path, std::string(5000, 'x'));
    WriteWholeFile(path, "new");
    EXPECT_EQ(ReadWholeFile(path), "new");
    WriteWholeFile(path, "");
    EXPECT_EQ(ReadWholeFile(path), "");
}

TEST(WholeFile, RefusesAReadOnlyFileAndKeepsIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    WriteWholeFile(path, "old");
    MakeReadOnly(path);
    EXPECT_EQ(ErrorText([&] { WriteWholeFile(path, "new"); }),
              QStringLiteral("Cannot create file \"%1\". Permission denied")
                  .arg(platform::FullPath(path)));
    EXPECT_EQ(ReadWholeFile(path), "old");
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
    EXPECT_EQ(ReadWholeFile(path), "old");
}

TEST(WholeFile, PristineCopyIsMadeOnceAndNeverOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("save.ff7");
    WriteWholeFile(path, "first");
    platform::KeepPristineCopy(path);
    WriteWholeFile(path, "second");
    platform::KeepPristineCopy(path);
    EXPECT_EQ(ReadWholeFile(path + ".bak"), "first");
}

TEST(WholeFile, PristineCopyThatCannotBeMadeSaysWhy) {
    QTemporaryDir dir;
    const QString path = dir.filePath("save.ff7");
    WriteWholeFile(path, "first");
    QDir(dir.path()).mkdir("save.ff7.bak.d");
    // A folder in the way of the copy.
    QDir(dir.path()).rename("save.ff7.bak.d", "save.ff7.bak");
    EXPECT_TRUE(QFileInfo(path + ".bak").isDir());
    // An existing entry counts as a copy; a missing original cannot be copied.
    const QString missing = dir.filePath("other.ff7");
    const QString error = ErrorText([&] { platform::KeepPristineCopy(missing); });
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot create file \"%1.bak\".").arg(platform::FullPath(missing))))
        << error.toStdString();
}

TEST(GamePath, MatchesExistingNamesLetterCaseAside) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Data/MENU");
    WriteWholeFile(dir.filePath("Data/MENU/Menu_US.lgp"), "x");
    WriteWholeFile(dir.filePath("ff7.EXE"), "x");
    EXPECT_EQ(platform::ResolveGamePath(dir.path(), "data\\menu\\menu_us.lgp"),
              dir.filePath("Data/MENU/Menu_US.lgp"));
    EXPECT_EQ(platform::ResolveGamePath(dir.path(), "FF7.exe"), dir.filePath("ff7.EXE"));
    EXPECT_EQ(platform::ResolveGamePath(dir.path(), ".\\a.bin"), dir.filePath("a.bin"));
    EXPECT_EQ(platform::ResolveGamePath(dir.path(), "data\\none\\x.lgp"),
              dir.filePath("Data/none/x.lgp"));
}

TEST(GamePath, PrefersTheExactName) {
    QTemporaryDir dir;
    WriteWholeFile(dir.filePath("A.BIN"), "x");
    WriteWholeFile(dir.filePath("a.bin"), "y");
    EXPECT_EQ(platform::ResolveGamePath(dir.path(), "a.bin"), dir.filePath("a.bin"));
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
    EXPECT_EQ(code([&] { platform::ByteFile::OpenExisting(dir.filePath("missing.exe")); }),
              IoCode::FileNotFound);
    EXPECT_EQ(
        code([&] { platform::ByteFile::OpenExisting(dir.filePath("data/menu/menu_us.lgp")); }),
        IoCode::PathNotFound);
    EXPECT_EQ(code([&] {
                  auto f = platform::ByteFile::OpenExisting(file);
                  char buffer[4];
                  f.Read(buffer, 4);
              }),
              IoCode::ReadBeyondEnd);
    MakeReadOnly(file);
    EXPECT_EQ(code([&] { platform::ByteFile::OpenExisting(file); }), IoCode::AccessDenied);
    EXPECT_EQ(ReadWholeFile(file), "abc");
}

TEST(ByteFile, WritesInPlaceWithoutTruncating) {
    QTemporaryDir dir;
    const QString path = dir.filePath("FF7.exe");
    WriteWholeFile(path, "abcdef");
    auto file = platform::ByteFile::OpenExisting(path);
    file.Seek(2);
    file.Write("XY", 2);
    EXPECT_EQ(file.Size(), 6);
    file.Close();
    EXPECT_EQ(ReadWholeFile(path), "abXYef");
}

}  // namespace
