// Whole-file writes whose disk fills part-way (a FaultEnv under the session): the old file stays
// byte for byte, the user reads the Cannot create file text, and each tool keeps the state its
// description gives after the failure.
#include <gtest/gtest.h>

#include "glyphkiln/gamefiles/archive_injection.h"
#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/gbk.h"
#include "platform/testing/fault_env.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "reliability/fixture_files.h"
#include "reliability/tool_folders.h"
#include "reliability/victim_flows.h"
#include "rosterpen/namechange/name_change.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/window/name_editor_window.h"

namespace reliability {
namespace {

using platform::testing::FaultEnv;
using platform::testing::ScopedDefaultEnv;
using platform::testing::ScopedFileSizeLimit;

const QString kBuildStarts = QStringLiteral("可能需要几分钟时间,请耐心等待完成提示");

// Room for the saved table (2600 rows of 9 bytes) but not for the 64 KiB save.
constexpr std::uint64_t kRoomForTheTable = 40'000;
constexpr std::uint64_t kHalfASheet = glyphkiln::kFontAreaBytes / 2;

// The one error box a step showed must name `file` in the Cannot create file form.
::testing::AssertionResult CannotCreate(const QStringList& errors, const QString& file) {
    const QString prefix =
        QStringLiteral("Cannot create file \"%1\". ").arg(platform::FullPath(file));
    if (errors.size() == 1 && errors[0].startsWith(prefix) && errors[0].size() > prefix.size() &&
        errors[0].endsWith('.'))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "errors " << errors.join(" | ").toStdString()
                                         << ", expected one starting with " << prefix.toStdString();
}

struct ExportCase {
    const char* name;
    int fillingWrite;     // the sheet write during which the disk fills: 1 a.bin, 2 b.bin
    const char* failing;  // the file named in the error
};

void PrintTo(const ExportCase& c, std::ostream* os) { *os << c.name; }

class ExportFault : public ::testing::TestWithParam<ExportCase> {};

// The two sheets change as a pair: wherever the disk fills, both old ones stay.
TEST_P(ExportFault, KeepsBothOldSheetsWholeAndShowsNoEndMessage) {
    const ExportCase& c = GetParam();
    ToolFolders folders;
    const FolderSnapshot before = Snapshot(folders.Root());
    bool ranThrough = true;
    {
        FaultEnv disk;
        disk.FillDiskAt(c.fillingWrite, glyphkiln::kFontAreaBytes, kHalfASheet);
        const ScopedDefaultEnv faults(disk);
        ranThrough = folders.BuildSheets();
        EXPECT_TRUE(disk.DiskFilled());
    }
    EXPECT_FALSE(ranThrough);
    EXPECT_TRUE(CannotCreate(folders.prompts.Errors(), folders.PathOf(c.failing)));
    EXPECT_EQ(folders.prompts.Messages(), QStringList{kBuildStarts});
    const FolderSnapshot after = Snapshot(folders.Root());
    EXPECT_EQ(ChangedFiles(before, after), QStringList{});  // no temporary file is left either
}

INSTANTIATE_TEST_SUITE_P(Sheets, ExportFault,
                         ::testing::Values(ExportCase{"FirstSheet", 1, "game/a.bin"},
                                           ExportCase{"SecondSheetAfterTheFirst", 2, "game/b.bin"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same change without any fault, for the bytes a complete change writes.
struct CompleteChange {
    explicit CompleteChange(std::size_t saveBytes = kSaveBytes) : folders(saveBytes) {
        folders.SelectSave();
        folders.ChangeNames();
        table = platform::testing::ReadFixture(folders.PathOf("exe/ffff.tbl"));
        save = platform::testing::ReadFixture(folders.Save());
    }
    ToolFolders folders;
    std::string table;
    std::string save;
};

// A change writes the pristine copies of the save and of the table (the first time), then the
// table, then the save.
constexpr int kFirstWrite = 1;
constexpr int kSecondWrite = 2;
constexpr int kFourthWrite = 4;
constexpr std::size_t kCountedWrite = 1'000;  // smaller writes are not the change's files
constexpr char kTable[] = "exe/ffff.tbl";
constexpr char kTableCopy[] = "exe/ffff.tbl.bak";
constexpr char kSave[] = "saves/save00.ff7";
constexpr char kCopy[] = "saves/save00.ff7.bak";

struct NameChangeCase {
    const char* name;
    std::size_t saveBytes;
    bool backupExists;    // an earlier change already kept the pristine save and table
    int fillingWrite;     // the write during which the disk fills
    std::uint64_t room;   // bytes a file may grow to from then on
    const char* failing;  // the file named in the error
    QStringList changed;  // files that hold new content afterwards
};

void PrintTo(const NameChangeCase& c, std::ostream* os) { *os << c.name; }

class NameChangeFault : public ::testing::TestWithParam<NameChangeCase> {};

TEST_P(NameChangeFault, KeepsTheOldFileWholeAndTheSaveSelectedForAnotherTry) {
    const NameChangeCase& c = GetParam();
    ToolFolders folders(c.saveBytes);
    const std::string original = platform::testing::ReadFixture(folders.Save());
    const std::string oldTable = platform::testing::ReadFixture(folders.PathOf(kTable));
    if (c.backupExists) {
        WriteFixture(folders.Save() + ".bak", original);
        WriteFixture(folders.PathOf(kTableCopy), oldTable);
    }
    folders.SelectSave();
    const FolderSnapshot before = Snapshot(folders.Root());
    {
        FaultEnv disk;
        disk.FillDiskAt(c.fillingWrite, kCountedWrite, off_t(c.room));
        const ScopedDefaultEnv faults(disk);
        folders.ChangeNames();
        EXPECT_TRUE(disk.DiskFilled());
    }
    EXPECT_TRUE(CannotCreate(folders.prompts.Errors(), folders.PathOf(c.failing)));
    EXPECT_TRUE(folders.prompts.Messages().isEmpty());
    EXPECT_EQ(ChangedFiles(before, Snapshot(folders.Root())), c.changed);
    EXPECT_TRUE(folders.SaveSelected());

    // With room again, the same click completes the change over what is in memory.
    const CompleteChange complete(c.saveBytes);
    folders.ChangeNames();
    // The saves kept are those beside the changed one.
    EXPECT_EQ(folders.prompts.Messages(),
              QStringList{rosterpen::ChangedMessage({platform::FullPath(folders.PathOf("saves"))},
                                                    folders.Game(), folders.PathOf("exe"))});
    EXPECT_FALSE(folders.SaveSelected());
    EXPECT_TRUE(platform::testing::ReadFixture(folders.PathOf("exe/ffff.tbl")) == complete.table);
    EXPECT_TRUE(platform::testing::ReadFixture(folders.Save()) == complete.save);
    EXPECT_TRUE(platform::testing::ReadFixture(folders.Save() + ".bak") == original);
    EXPECT_TRUE(platform::testing::ReadFixture(folders.PathOf(kTableCopy)) == oldTable);
}

constexpr bool kCopyKept = true;
constexpr std::uint64_t kRoomForNoTableCopy = 500;
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rosterpen, NameChangeFault,
    ::testing::Values(
        NameChangeCase{"SavePristineCopy", kSaveBytes, !kCopyKept, kFirstWrite, kRoomForTheTable,
                       kCopy, {}},
        NameChangeCase{"TablePristineCopy", kSaveBytes, !kCopyKept, kSecondWrite,
                       kRoomForNoTableCopy, kTableCopy, {kCopy}},
        NameChangeCase{"TableSave", kSaveBytes, kCopyKept, kFirstWrite, 4'096, kTable, {}},
        // The table is put back as it was when the save cannot be written.
        NameChangeCase{"SaveWrite", kSaveBytes, kCopyKept, kSecondWrite, kRoomForTheTable, kSave,
                       {}},
        NameChangeCase{"SaveWriteAfterTheCopies", kSaveBytes, !kCopyKept, kFourthWrite,
                       kRoomForTheTable, kSave, {kTableCopy, kCopy}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(NameChangeFault, AFailedSaveWriteLeavesTheSelectionAsItWas) {
    ToolFolders folders;
    const std::string original = platform::testing::ReadFixture(folders.Save());
    WriteFixture(folders.Save() + ".bak", original);
    folders.prompts.fileAnswers.push_back(folders.Save());
    rosterpen::Selection selection = rosterpen::SelectSave(folders.prompts, folders.Game());
    const rosterpen::Selection before = selection;
    rosterpen::NameTexts names;
    names[0] = platform::Gbk(QString::fromUtf16(kFirstName));
    names[2] = platform::Gbk(QString::fromUtf16(kThirdName));
    {
        ScopedFileSizeLimit limit(kRoomForTheTable);
        EXPECT_THROW(rosterpen::ApplyNames(selection, kChangedSlot, names, folders.Exe()),
                     platform::Error);
    }
    EXPECT_TRUE(selection.saveData == before.saveData);
    EXPECT_EQ(selection.table.Rows(), before.table.Rows());
    EXPECT_TRUE(platform::testing::ReadFixture(folders.Save()) == original);
}

}  // namespace
}  // namespace reliability
