// "FF7.exe" patched in place and the menu archive replaced whole when the disk fills. The file-size
// limit holds for the write position, not only for growth (Linux refuses a write at or past the
// limit even inside an existing file and cuts one that crosses it short), so a patch fails at
// exactly the byte where the limit lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "glyphkiln/gamefiles/archive_injection.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "platform/full_path.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "reliability/fixture_files.h"
#include "reliability/tool_folders.h"

namespace reliability {
namespace {

using glyphkiln::FontTarget;
using glyphkiln::kFontAreaBytes;
using platform::testing::ScopedFileSizeLimit;

const QString kArchive = QStringLiteral("game/data/menu/menu_us.lgp");
const QString kExecutable = QStringLiteral("game/FF7.exe");

// The byte file's full-disk text, naming the file it could not write.
QString DiskFullOn(const ToolFolders& folders, const QString& file) {
    return QStringLiteral("Disk full: \"%1\".").arg(platform::FullPath(folders.PathOf(file)));
}

// Where the second sheet goes in the menu font and where each sheet goes in the story font.
constexpr std::int64_t kMenuAreaB = 5'904'120;
constexpr std::int64_t kStoryAreaA = 3'805'684;
constexpr std::int64_t kStoryAreaB = 8'002'556;

struct ArchiveCase {
    const char* name;
    FontTarget target;
    std::int64_t limit;  // the file length past which the disk is full
};

void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.name; }

class ArchiveDiskFull : public ::testing::TestWithParam<ArchiveCase> {};

// The archive is written whole into a new file that replaces it: wherever the disk fills, the old
// archive stays byte for byte and no part-written file is left beside it.
TEST_P(ArchiveDiskFull, KeepsTheOldArchiveByteForByte) {
    const ArchiveCase& c = GetParam();
    ToolFolders folders;
    const std::string original = platform::testing::ReadFixture(folders.PathOf(kArchive));
    WriteFixture(folders.PathOf(kArchive + ".bak"), original);
    const FolderSnapshot before = Snapshot(folders.Root());
    {
        ScopedFileSizeLimit limit(std::uint64_t(c.limit));
        EXPECT_FALSE(
            folders.Run([&] { glyphkiln::WriteSheetsToArchive(folders.Game(), c.target); }));
    }
    const QStringList errors = folders.prompts.Errors();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Cannot create file \"%1\". ")
                                         .arg(platform::FullPath(folders.PathOf(kArchive)))))
        << errors[0].toStdString();
    EXPECT_EQ(ChangedFiles(before, Snapshot(folders.Root())), QStringList{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Fonts, ArchiveDiskFull,
    ::testing::Values(
        ArchiveCase{"MenuBeforeTheFirstArea", FontTarget::Menu, 1'000'000},
        ArchiveCase{"StoryInsideTheFirstArea", FontTarget::Story, kStoryAreaA + 500'000},
        ArchiveCase{"MenuInsideTheSecondArea", FontTarget::Menu, kMenuAreaB + 100'001},
        ArchiveCase{"StoryAtTheLastByte", FontTarget::Story, kStoryAreaB + kFontAreaBytes - 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The spacing offsets, in file order, and the bytes of the options used.
constexpr std::array<std::int64_t, 4> kOffsets{3'844'580, 3'845'069, 5'823'063, 5'823'119};
constexpr char kByteB = char(174);
constexpr char kByteC = char(46);
constexpr char kOld = 0;  // marks an offset that keeps its old byte
constexpr int kOptionC = 2;
constexpr int kOptionE = 4;

enum class Patch { Story, Menu, StartUp };

struct SpacingCase {
    const char* name;
    Patch patch;
    int option;
    std::int64_t limit;
    std::array<char, 4> bytes;  // at kOffsets afterwards, kOld for the old byte
    int previewSpacing;
    std::vector<int> redraws;  // PreviewSpacing at each preview redraw
};

void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

class SpacingDiskFull : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(SpacingDiskFull, PutsBackTheOffsetsWrittenBeforeTheFailingOne) {
    const SpacingCase& c = GetParam();
    ToolFolders folders;
    const std::string original = platform::testing::ReadFixture(folders.PathOf(kExecutable));
    WriteFixture(folders.PathOf(kExecutable + ".bak"), original);
    {
        ScopedFileSizeLimit limit(std::uint64_t(c.limit));
        EXPECT_FALSE(folders.Run([&] {
            switch (c.patch) {
                case Patch::Story:
                    glyphkiln::PatchStorySpacing(folders.Game(), c.option, folders.Preview());
                    break;
                case Patch::Menu:
                    glyphkiln::PatchMenuSpacing(folders.Game(), c.option, folders.Preview());
                    break;
                case Patch::StartUp:
                    folders.previewSpacing = glyphkiln::ResetSpacing(folders.Game());
                    break;
            }
        }));
    }
    EXPECT_EQ(folders.prompts.Errors(), QStringList{DiskFullOn(folders, kExecutable)});
    std::string expected = original;
    for (std::size_t i = 0; i < kOffsets.size(); ++i)
        if (c.bytes[i] != kOld) expected[std::size_t(kOffsets[i])] = c.bytes[i];
    EXPECT_TRUE(platform::testing::ReadFixture(folders.PathOf(kExecutable)) == expected);
    EXPECT_EQ(folders.previewSpacing, c.previewSpacing);
    EXPECT_EQ(folders.redraws, c.redraws);
}

// The story patch writes its offsets in file order, a redraw after each; the start-up writes
// 3844580, 5823119, 3845069, 5823063. The bytes of one patch are one change: a failing one puts
// back those written before it, while the preview keeps what it was told.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Patches, SpacingDiskFull,
    ::testing::Values(
        SpacingCase{"StoryAtTheSecondOffset", Patch::Story, kOptionC, 3'845'000,
                    {kOld, kOld, kOld, kOld}, -2, {-2}},
        SpacingCase{"StoryAtTheThirdOffset", Patch::Story, kOptionC, 5'000'000,
                    {kOld, kOld, kOld, kOld}, -6, {-2, -2}},
        SpacingCase{"Menu", Patch::Menu, kOptionE, 5'000'000, {kOld, kOld, kOld, kOld}, -12, {}},
        SpacingCase{"StartUpAtItsSecondWrite", Patch::StartUp, 0, 5'823'100,
                    {kOld, kOld, kOld, kOld}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Without a pristine copy yet, the copy is the first thing that cannot be written: nothing of the
// file changes and no partial copy stays.
TEST(PristineCopyDiskFull, LeavesTheGameFileUntouched) {
    struct Case {
        QString file;
        std::function<bool(ToolFolders&)> step;
    };
    const Case cases[] = {
        {kExecutable, [](ToolFolders& f) { return f.PatchStorySpacing(kOptionC); }},
        {kArchive, [](ToolFolders& f) { return f.WriteMenuFont(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ToolFolders folders;
        const FolderSnapshot before = Snapshot(folders.Root());
        {
            ScopedFileSizeLimit limit(1'000'000);
            EXPECT_FALSE(c.step(folders));
        }
        ASSERT_EQ(folders.prompts.Errors().size(), 1);
        // The reason is the system's own words for a full disk (here a file size limit).
        EXPECT_EQ(folders.prompts.Errors()[0],
                  QStringLiteral("Cannot create file \"%1.bak\". %2.")
                      .arg(platform::FullPath(folders.PathOf(c.file)),
                           QString::fromLocal8Bit(std::strerror(EFBIG))));
        EXPECT_EQ(ChangedFiles(before, Snapshot(folders.Root())), QStringList{});
    }
}

}  // namespace
}  // namespace reliability
