/*
 * Runs the path lookup against real files in a temporary folder, covering differing letter case, a
 * leading dot part, missing entries and two names that differ only in case.
 */
#include "gamefolder/game_path.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

namespace {

using platform::testing::WriteFixture;

TEST(GamePath, MatchesExistingNamesLetterCaseAside) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("Data/MENU");
    WriteFixture(dir.filePath("Data/MENU/Menu_US.lgp"), "x");
    WriteFixture(dir.filePath("ff7.EXE"), "x");
    EXPECT_EQ(gamefolder::ResolveGamePath(dir.path(), "data\\menu\\menu_us.lgp"),
              dir.filePath("Data/MENU/Menu_US.lgp"));
    EXPECT_EQ(gamefolder::ResolveGamePath(dir.path(), "FF7.exe"), dir.filePath("ff7.EXE"));
    EXPECT_EQ(gamefolder::ResolveGamePath(dir.path(), ".\\a.bin"), dir.filePath("a.bin"));
    // "data" still becomes the existing "Data"; only "none" and what follows it keep the spelling
    // asked for.
    EXPECT_EQ(gamefolder::ResolveGamePath(dir.path(), "data\\none\\x.lgp"),
              dir.filePath("Data/none/x.lgp"));
}

TEST(GamePath, PrefersTheExactName) {
    QTemporaryDir dir;
    WriteFixture(dir.filePath("A.BIN"), "x");
    // On a file system that ignores letter case this overwrites the first file; the test still
    // holds, since "a.bin" then exists.
    WriteFixture(dir.filePath("a.bin"), "y");
    EXPECT_EQ(gamefolder::ResolveGamePath(dir.path(), "a.bin"), dir.filePath("a.bin"));
}

}  // namespace
