// Refused access to every file the tools write: a read-only file (refused by our file helpers even
// for root) or a read-only folder (refused by the system, so only for an ordinary user). Each case
// shows its error and changes nothing but what the steps before the refused write changed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFileInfo>

#include "platform/full_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "reliability/fixture_files.h"
#include "reliability/tool_folders.h"

namespace reliability {
namespace {

enum class Step { Build, MenuFont, Spacing, Names };

struct RefusedCase {
    const char* name;
    const char* readOnly;  // file or folder below the root
    const char* keptCopy;  // a pristine copy an earlier run already made, or none
    Step step;
    const char* cannotCreate;   // the file the error names in the Cannot create file form
    const char* byteFileError;  // or the error's whole text (a byte-file error's), %1 the path
    QStringList changed;        // files that hold new content afterwards
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

constexpr int kOptionC = 2;
constexpr char kSheetA[] = "game/a.bin";
constexpr char kSheetB[] = "game/b.bin";
constexpr char kTable[] = "exe/ffff.tbl";
constexpr char kTableCopy[] = "exe/ffff.tbl.bak";
constexpr char kSave[] = "saves/save00.ff7";
constexpr char kSaveCopy[] = "saves/save00.ff7.bak";
constexpr char kExe[] = "game/FF7.exe";
constexpr char kExeCopy[] = "game/FF7.exe.bak";
constexpr char kArchive[] = "game/data/menu/menu_us.lgp";
constexpr char kArchiveCopy[] = "game/data/menu/menu_us.lgp.bak";
constexpr char kDenied[] = "File access denied: \"%1\".";  // %1: the read-only file
// The window's change refuses a program folder it cannot write in before anything else.
constexpr char kNoGameFolder[] =
    "rosterpen saves the table beside itself, in \"%1\", which is no game folder: rosterpen "
    "cannot write in it. Start it in the game folder with \"run-in-game-folder rosterpen "
    "GAME_FOLDER\" (or through a link to it in the game folder), so that the table goes where "
    "glyphkiln reads it. Nothing was changed.";

void RunStep(ToolFolders& folders, Step step) {
    switch (step) {
        case Step::Build:
            folders.BuildSheets();
            break;
        case Step::MenuFont:
            folders.WriteMenuFont();
            break;
        case Step::Spacing:
            folders.PatchStorySpacing(kOptionC);
            break;
        case Step::Names:
            folders.SelectSave();
            folders.ChangeNames();
            break;
    }
}

class RefusedAccess : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAccess, ShowsItsErrorAndChangesNothingElse) {
    const RefusedCase& c = GetParam();
    ToolFolders folders;
    const QString readOnly = folders.PathOf(c.readOnly);
    const bool folder = QFileInfo(readOnly).isDir();
    if (folder && geteuid() == 0) GTEST_SKIP() << "no folder permission stops root";
    if (c.keptCopy) {
        QString original = folders.PathOf(c.keptCopy);
        original.chop(4);  // ".bak"
        WriteFixture(folders.PathOf(c.keptCopy), platform::testing::ReadFixture(original));
    }
    MakeReadOnly(readOnly);
    const FolderSnapshot before = Snapshot(folders.Root());

    RunStep(folders, c.step);

    const QStringList errors = folders.prompts.Errors();
    if (c.cannotCreate) {
        const QString prefix = QStringLiteral("Cannot create file \"%1\". ")
                                   .arg(platform::FullPath(folders.PathOf(c.cannotCreate)));
        ASSERT_EQ(errors.size(), 1) << errors.join(" | ").toStdString();
        EXPECT_TRUE(errors[0].startsWith(prefix) && errors[0].endsWith('.'))
            << errors[0].toStdString();
    } else if (c.byteFileError) {
        EXPECT_EQ(
            errors,
            QStringList{QString::fromUtf8(c.byteFileError).arg(platform::FullPath(readOnly))});
    } else {
        EXPECT_EQ(errors, QStringList{});
    }
    EXPECT_EQ(ChangedFiles(before, Snapshot(folders.Root())), c.changed);
}

std::string CaseName(const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; }

// clang-format off

// A name change finds a save or table it cannot write before it writes anything.
// A read-only pristine copy is never rewritten, so it stops nothing.
INSTANTIATE_TEST_SUITE_P(
    ReadOnlyFile, RefusedAccess,
    ::testing::Values(
        RefusedCase{"SheetA", kSheetA, nullptr, Step::Build, kSheetA, nullptr, {}},
        RefusedCase{"SheetB", kSheetB, nullptr, Step::Build, kSheetB, nullptr, {}},
        RefusedCase{"SavedTable", kTable, nullptr, Step::Names, kTable, nullptr, {}},
        RefusedCase{"SaveWithPristineCopy", kSave, kSaveCopy, Step::Names, kSave, nullptr, {}},
        RefusedCase{"SaveWithoutPristineCopy", kSave, nullptr, Step::Names, kSave, nullptr, {}},
        RefusedCase{"SavePristineCopy", kSaveCopy, kSaveCopy, Step::Names, nullptr, nullptr,
                    {kTable, kTableCopy, kSave}},
        RefusedCase{"Executable", kExe, nullptr, Step::Spacing, nullptr, kDenied, {}},
        RefusedCase{"ExecutablePristineCopy", kExeCopy, kExeCopy, Step::Spacing, nullptr, nullptr,
                    {kExe}},
        RefusedCase{"Archive", kArchive, nullptr, Step::MenuFont, nullptr, kDenied, {}},
        RefusedCase{"ArchivePristineCopy", kArchiveCopy, kArchiveCopy, Step::MenuFont, nullptr,
                    nullptr, {kArchive}}),
    CaseName);

// A file inside a read-only folder can still be patched in place once its pristine copy exists;
// the archive, replaced whole by a new file beside it, cannot.
INSTANTIATE_TEST_SUITE_P(
    OrdinaryUserReadOnlyFolder, RefusedAccess,
    ::testing::Values(
        RefusedCase{"Game", "game", nullptr, Step::Build, kSheetA, nullptr, {}},
        RefusedCase{"Executable", "exe", nullptr, Step::Names, nullptr, kNoGameFolder, {}},
        RefusedCase{"SavesWithoutPristineCopy", "saves", nullptr, Step::Names, kSave, nullptr, {}},
        RefusedCase{"SavesWithPristineCopy", "saves", kSaveCopy, Step::Names, kSave, nullptr, {}},
        RefusedCase{"GameWithoutExecutableCopy", "game", nullptr, Step::Spacing, kExeCopy, nullptr,
                    {}},
        RefusedCase{"GameWithExecutableCopy", "game", kExeCopy, Step::Spacing, nullptr, nullptr,
                    {kExe}},
        RefusedCase{"MenuWithoutArchiveCopy", "game/data/menu", nullptr, Step::MenuFont,
                    kArchiveCopy, nullptr, {}},
        RefusedCase{"MenuWithArchiveCopy", "game/data/menu", kArchiveCopy, Step::MenuFont,
                    kArchive, nullptr, {}}),
    CaseName);

// clang-format on

}  // namespace
}  // namespace reliability
