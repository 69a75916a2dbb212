// Files the tools replace or copy keep their owner, group and mode: as root on files that belong to
// nobody:nogroup (an administrator editing a user's save), and as that ordinary user on their own.
#include <gtest/gtest.h>

#include <map>

#include "platform/testing/qt_printers.h"
#include "reliability/fixture_files.h"
#include "reliability/tool_folders.h"

namespace reliability {
namespace {

using platform::testing::HandOver;
using platform::testing::Ownership;
using platform::testing::OwnershipOf;

constexpr unsigned kGroupReadable = 0640;
constexpr int kOptionC = 2;

TEST(ReplacedFiles, KeepOwnerGroupAndModeThroughEveryToolStepAlsoForAnOrdinaryUser) {
    ToolFolders folders;
    // Replaced whole, or patched in place after a pristine copy ("copy" names it).
    const struct {
        const char* file;
        const char* copy;
    } files[] = {
        {"game/a.bin", nullptr},
        {"game/b.bin", nullptr},
        {"exe/ffff.tbl", nullptr},
        {"saves/save00.ff7", "saves/save00.ff7.bak"},
        {"game/FF7.exe", "game/FF7.exe.bak"},
        {"game/data/menu/menu_us.lgp", "game/data/menu/menu_us.lgp.bak"},
    };
    std::map<QString, Ownership> before;
    for (const auto& f : files) before[f.file] = HandOver(folders.PathOf(f.file), kGroupReadable);
    const FolderSnapshot contentBefore = Snapshot(folders.Root());

    folders.BuildSheets();
    folders.WriteMenuFont();
    folders.PatchStorySpacing(kOptionC);
    folders.SelectSave();
    folders.ChangeNames();
    ASSERT_EQ(folders.prompts.Errors(), QStringList{});

    const QStringList changed = ChangedFiles(contentBefore, Snapshot(folders.Root()));
    for (const auto& f : files) {
        EXPECT_TRUE(changed.contains(f.file)) << f.file;
        EXPECT_EQ(OwnershipOf(folders.PathOf(f.file)), before[f.file]) << f.file;
        if (f.copy) {
            EXPECT_EQ(OwnershipOf(folders.PathOf(f.copy)), before[f.file]) << f.copy;
        }
    }
}

}  // namespace
}  // namespace reliability
