// A regular file at a .bak path that cannot be the pristine copy of a file whose length no job
// changes (the save, FF7.exe, menu_us.lgp) stops the job before its first write, naming both
// lengths.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>

#include "platform/full_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "reliability/tool_folders.h"

namespace reliability {
namespace {

using platform::testing::ChangedFiles;
using platform::testing::Snapshot;

TEST(PristineCopyLength, ABackupOfAnotherLengthStopsTheJobNamingBothLengths) {
    struct Case {
        const char* file;
        std::function<bool(ToolFolders&)> job;
    };
    const Case cases[] = {
        {"saves/save00.ff7",
         [](ToolFolders& f) {
             f.SelectSave();
             f.ChangeNames();
             return f.prompts.Errors().isEmpty();
         }},
        {"game/FF7.exe", [](ToolFolders& f) { return f.PatchStorySpacing(2); }},
        {"game/data/menu/menu_us.lgp", [](ToolFolders& f) { return f.WriteMenuFont(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ToolFolders folders;
        const QString file = folders.PathOf(c.file);
        platform::testing::WriteFixture(file + ".bak", "twelve bytes");
        const auto before = Snapshot(folders.Root());
        EXPECT_FALSE(c.job(folders));
        EXPECT_EQ(folders.prompts.Errors(),
                  QStringList{QStringLiteral("Cannot create file \"%1.bak\". It holds 12 bytes and "
                                             "\"%1\" holds %2, so it cannot be its pristine copy. "
                                             "Move it away and try again.")
                                  .arg(platform::FullPath(file))
                                  .arg(QFileInfo(file).size())});
        EXPECT_EQ(ChangedFiles(before, Snapshot(folders.Root())), QStringList());
    }
}

}  // namespace
}  // namespace reliability
