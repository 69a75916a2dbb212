/*
 * Runs the writing of two font sheets into a menu archive against a throwaway game folder holding
 * generated files. The fixture lays out two sheets and an archive, a test calls
 * `WriteSheetsToArchive`, and the outcome is compared byte for byte with an archive assembled in
 * memory. Successful runs are also checked for the ".bak" copy and for a repeat that changes
 * nothing more. Refusal cases first damage the folder, then take a snapshot, so what the
 * comparison shows was done by the call under test.
 */
#include "glyphkiln/gamefiles/archive_injection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "platform/full_path.h"
#include "platform/session/whole_file.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

namespace {

using glyphkiln::FontTarget;
using glyphkiln::kFontAreaBytes;
using namespace platform::testing;

// The second story area starts at 8002556 and holds 1081344 bytes, which gives 9083900. One byte
// less is enough for a story write to be refused.
constexpr std::int64_t kArchiveBytes = 9083900;  // ends where the last font area ends

// Builds a fresh folder for each test, since GoogleTest makes a new fixture object per test. The
// byte strings stay in memory as the reference, while the files on disk are what the tests change.
class ArchiveFolder : public ::testing::Test {
public:
    // Public, unlike the other helpers, because the functions that spoil the folder stand outside
    // the class and get only a const reference to it.
    QString PathOf(const QString& name) const { return dir.filePath(name); }

protected:
    void SetUp() override {
        // The archive's folder has to be there before the archive is written into it below.
        QDir(dir.path()).mkpath("data/menu");
        Write("a.bin", sheetA);
        Write("b.bin", sheetB);
        Write("data/menu/menu_us.lgp", original);
    }
    void Write(const QString& name, const std::string& bytes) const {
        platform::WriteWholeFile(PathOf(name), bytes);
    }
    std::string Archive() const {
        return platform::testing::ReadFixture(PathOf("data/menu/menu_us.lgp"));
    }

    // The archive as it must be after the sheets went into the areas starting at these offsets.
    std::string Injected(std::int64_t startA, std::int64_t startB) const {
        // Both replacements put in as many bytes as they take out, so the length stays and the
        // second offset is not shifted by the first. The menu areas, for instance, cover 1707248
        // to 2788591 and 5904120 to 6985463, so they do not overlap.
        std::string expected = original;
        expected.replace(size_t(startA), size_t(kFontAreaBytes), sheetA, 0, size_t(kFontAreaBytes));
        expected.replace(size_t(startB), size_t(kFontAreaBytes), sheetB, 0, size_t(kFontAreaBytes));
        return expected;
    }

    QTemporaryDir dir;
    // The two sheets use different seeds so that sheets written to each other's area fail the
    // comparison.
    std::string sheetA = Pattern(kFontAreaBytes, 11);
    std::string sheetB = Pattern(kFontAreaBytes, 37);
    std::string original = Pattern(kArchiveBytes, 0);
};

// One font target with the two offsets where its areas start, sheet A's first, and the message
// expected after writing.
struct TargetCase {
    const char* label;
    FontTarget target;
    std::int64_t startA;
    std::int64_t startB;
    const char* message;
};

// GoogleTest finds this overload by the argument's type and prints the label in failure texts in
// place of the raw bytes of the struct.
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.label; }

class FontTargets : public ArchiveFolder, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(FontTargets, ReplaceOnlyTheirTwoAreasWithTheSheets) {
    const TargetCase& c = GetParam();
    glyphkiln::WriteSheetsToArchive(dir.path(), c.target);
    const std::string expected = Injected(c.startA, c.startB);
    std::string archive = Archive();
    EXPECT_EQ(archive.size(), original.size());
    // Compared inside EXPECT_TRUE so that a failure does not print two strings of nine megabytes.
    EXPECT_TRUE(archive == expected);

    // A second click finds everything in place already.
    glyphkiln::WriteSheetsToArchive(dir.path(), c.target);
    // The repeat must leave the archive as it was, and the copy must still equal the original. A
    // copy renewed on the second call would hold the injected sheets and fail the check below.
    archive = Archive();
    EXPECT_TRUE(archive == expected);
    EXPECT_TRUE(platform::testing::ReadFixture(PathOf("data/menu/menu_us.lgp.bak")) == original);
    EXPECT_EQ(glyphkiln::FontWrittenMessage(c.target), QString::fromUtf8(c.message));
}

// The label becomes the last part of the test name, so labels must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ArchiveInjection, FontTargets,
                         ::testing::Values(TargetCase{"Menu", FontTarget::Menu, 1707248, 5904120,
                                                      "将字库保存到菜单部分完成! ^_^ "},
                                           TargetCase{"Story", FontTarget::Story, 3805684, 8002556,
                                                      "将字库保存到剧情部分中完成! ^_^"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ArchiveFolder, FindsTheGameFilesLetterCaseAside) {
    // The renames go from the innermost name outwards: once "data" is "DATA", the path "data/menu"
    // no longer leads anywhere on a file system that tells letter case apart.
    QDir(dir.path()).rename("data/menu/menu_us.lgp", "data/menu/MENU_US.LGP");
    QDir(dir.path()).rename("data/menu", "data/Menu");
    QDir(dir.path()).rename("data", "DATA");
    QDir(dir.path()).rename("b.bin", "B.BIN");
    glyphkiln::WriteSheetsToArchive(dir.path(), FontTarget::Story);
    EXPECT_TRUE(platform::testing::ReadFixture(PathOf("DATA/Menu/MENU_US.LGP")) ==
                Injected(3805684, 8002556));
    // Shows that no second folder was made under the usual spelling. This can hold only where the
    // file system tells letter case apart.
    EXPECT_FALSE(QFileInfo::exists(PathOf("data")));
}

struct RefusalCase {
    const char* label;
    FontTarget target;
    // Damages the prepared folder before the call. It sees the fixture as const and works through
    // `PathOf`, so the reference strings in memory stay untouched.
    std::function<void(const ArchiveFolder&)> spoil;
    const char* error;  // %1 stands for the archive's full path, {game} for the folder's
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class ArchiveRefusals : public ArchiveFolder, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ArchiveRefusals, ReportTheirTextAndChangeNoFile) {
    const RefusalCase& c = GetParam();
    c.spoil(*this);
    // Taken after the spoiling, so the damage itself does not count as a change.
    const auto before = Snapshot(dir.path());
    const QString error = ErrorText([&] { glyphkiln::WriteSheetsToArchive(dir.path(), c.target); });
    QString expected = QString::fromUtf8(c.error);
    // Guarded because Qt prints a warning when `arg` finds no place marker, and some of the texts
    // name only the sheets.
    if (expected.contains("%1"))
        expected = expected.arg(platform::FullPath(PathOf("data/menu/menu_us.lgp")));
    expected.replace(QStringLiteral("{game}"), platform::FullPath(dir.path()));
    EXPECT_EQ(error, expected);
    EXPECT_EQ(ChangedFiles(before, Snapshot(dir.path())), QStringList{});
}

void Remove(const ArchiveFolder& f, const char* name) { QFile::remove(f.PathOf(name)); }
// Sets the length in either direction, despite its name: the "LongerSheetA" case uses it to add
// 4096 bytes to a sheet.
void Shorten(const ArchiveFolder& f, const char* name, std::int64_t size) {
    QFile::resize(f.PathOf(name), size);
}
void RemoveMenuFolder(const ArchiveFolder& f) { QDir(f.PathOf("data/menu")).removeRecursively(); }

// The needed length depends on the target. The menu areas end at 5904120 + 1081344 = 6985464, the
// story areas at 9083900, and each short archive below lacks exactly one byte of that.
INSTANTIATE_TEST_SUITE_P(
    ArchiveInjection, ArchiveRefusals,
    ::testing::Values(
        RefusalCase{"MissingSheetA", FontTarget::Menu, [](auto& f) { Remove(f, "a.bin"); },
                    "File not found: \"{game}/a.bin\"."},
        RefusalCase{"MissingSheetB", FontTarget::Story, [](auto& f) { Remove(f, "b.bin"); },
                    "File not found: \"{game}/b.bin\"."},
        RefusalCase{"MissingArchive", FontTarget::Menu,
                    [](auto& f) { Remove(f, "data/menu/menu_us.lgp"); }, "File not found: \"%1\"."},
        RefusalCase{"NoMenuFolder", FontTarget::Menu, RemoveMenuFolder,
                    "Invalid filename: \"%1\"."},
        RefusalCase{"ReadOnlyArchive", FontTarget::Story,
                    [](auto& f) { MakeReadOnly(f.PathOf("data/menu/menu_us.lgp")); },
                    "File access denied: \"%1\"."},
        RefusalCase{"ShortSheetA", FontTarget::Menu,
                    [](auto& f) { Shorten(f, "a.bin", kFontAreaBytes - 1); },
                    "Read beyond end of file: \"{game}/a.bin\"."},
        RefusalCase{"ShortSheetB", FontTarget::Story,
                    [](auto& f) { Shorten(f, "b.bin", kFontAreaBytes - 1); },
                    "Read beyond end of file: \"{game}/b.bin\"."},
        // A sheet longer than its area is no sheet of these tools: refused before it is read.
        RefusalCase{"LongerSheetA", FontTarget::Menu,
                    [](auto& f) { Shorten(f, "a.bin", kFontAreaBytes + 4096); },
                    "Cannot open file \"{game}/a.bin\". It holds 1085440 bytes, more than the "
                    "1081344 bytes it can hold here."},
        RefusalCase{"ArchiveShortOfTheMenuAreas", FontTarget::Menu,
                    [](auto& f) { Shorten(f, "data/menu/menu_us.lgp", 6985463); },
                    "\"%1\" is 6985463 bytes long, shorter than the 6985464 bytes its font areas "
                    "need; it is not the game's menu archive"},
        RefusalCase{"ArchiveShortOfTheStoryAreas", FontTarget::Story,
                    [](auto& f) { Shorten(f, "data/menu/menu_us.lgp", kArchiveBytes - 1); },
                    "\"%1\" is 9083899 bytes long, shorter than the 9083900 bytes its font areas "
                    "need; it is not the game's menu archive"},
        // Every file is opened before anything is read: an open error wins over a short sheet.
        RefusalCase{"OpenErrorsComeFirst", FontTarget::Menu,
                    [](auto& f) {
                        // Ten bytes would by themselves give the "Read beyond end of file" text.
                        // Expecting the archive's error instead pins down the order.
                        Shorten(f, "a.bin", 10);
                        RemoveMenuFolder(f);
                    },
                    "Invalid filename: \"%1\"."},
        RefusalCase{"SheetsOpenBeforeTheArchive", FontTarget::Menu,
                    [](auto& f) {
                        // Two open errors at once: the missing sheet must be the one reported, not
                        // the read-only archive.
                        Remove(f, "b.bin");
                        MakeReadOnly(f.PathOf("data/menu/menu_us.lgp"));
                    },
                    "File not found: \"{game}/b.bin\"."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ArchiveFolder, OrdinaryUserWithoutRoomForThePristineCopyGetsNoChange) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the unprivileged run covers this";
    const auto before = Snapshot(dir.path());
    // Takes the right to create files in the folder, which stops the ".bak" copy. The archive's
    // own permissions stay as they were.
    MakeReadOnly(PathOf("data/menu"));
    const QString error =
        ErrorText([&] { glyphkiln::WriteSheetsToArchive(dir.path(), FontTarget::Menu); });
    // Has to come before the fixture goes, since files in a folder without write permission cannot
    // be deleted with it.
    MakeWritable(PathOf("data/menu"));
    // Only the start of the text is compared; whatever follows it is left open and printed on
    // failure.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot create file \"%1.bak\". ")
                                     .arg(platform::FullPath(PathOf("data/menu/menu_us.lgp")))))
        << error.toStdString();
    EXPECT_EQ(ChangedFiles(before, Snapshot(dir.path())), QStringList{});
}

}  // namespace
