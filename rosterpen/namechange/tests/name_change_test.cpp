#include "rosterpen/namechange/name_change.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <random>

#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/gbk.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/scripted_prompts.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using namespace Qt::Literals::StringLiterals;

using chartable::CharTable;
using platform::testing::ChangedFiles;
using platform::testing::ErrorText;
using platform::testing::Snapshot;
using testing::CodeOfRow;
using testing::GameSave;
using testing::KeyOfRow;
using testing::NameTable;
using testing::ReadBytes;
using testing::SameBytes;
using testing::WriteFixture;

const std::string kEnd(1, char(kNameTerminator));

std::string Gbk(const char16_t* text) { return platform::Gbk(QString::fromUtf16(text)); }

// A name as the game shows it, decoded without the program's table or decoder: the table file's
// rows split by hand, each name code looked up as the text of a key.
std::optional<std::string> DecodedByHand(const std::string& tableText, const std::string& save,
                                         int slot, int k) {
    std::map<std::string, std::string> valueOfKey;
    std::size_t start = 0;
    for (std::size_t end; (end = tableText.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const std::string row = tableText.substr(start, end - start);
        const std::size_t equals = row.find('=');
        if (equals != std::string::npos)
            valueOfKey.emplace(row.substr(0, equals), row.substr(equals + 1));
    }
    const std::size_t field = NameFieldOffset(slot, k);
    std::string name;
    for (std::size_t i = field; std::uint8_t(save[i]) != 0xFF; i += 2) {
        if (i + 1 >= field + kNameFieldBytes) return std::nullopt;
        char key[5];
        std::snprintf(key, sizeof key, "%02X%02X", std::uint8_t(save[i]),
                      std::uint8_t(save[i + 1]));
        const auto found = valueOfKey.find(key);
        if (found == valueOfKey.end()) return std::nullopt;
        name += found->second;
    }
    return name;
}

// A game folder with a table and a save of all fifteen slots, and the executable's folder.
class NameChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("game") && QDir(root.path()).mkpath("exe"));
        WriteTable(NameTable(30));
        // The window saves the table beside the program, which must be a game folder with a table.
        testing::WriteTableFile(exe + "/ffff.tbl", NameTable(30));
        WriteFixture(savePath, original);
    }
    void WriteTable(const CharTable& table) { testing::WriteTableFile(game + "/ffff.tbl", table); }
    Selection Select() { return LoadSelection(game, savePath); }
    void Apply(Selection& selection, int slot, const NameTexts& names) {
        ApplyNames(selection, slot, names, exe);
    }
    // Applies the names to the save and the table of the game folder, and expects nothing of the
    // root folder to change, the error to start with `error` (%1 the save's full path), and the
    // selection to be as it was.
    void ExpectRefusedWithNothingWritten(const NameTexts& names, const QString& error,
                                         const QString& tableFolder) {
        Selection selection = Select();
        const Selection before = selection;
        const platform::testing::FolderSnapshot files = Snapshot(root.path());
        const QString shown = ErrorText([&] { ApplyNames(selection, 1, names, tableFolder); });
        EXPECT_TRUE(shown.startsWith(error.arg(platform::FullPath(savePath))))
            << shown.toStdString();
        EXPECT_EQ(ChangedFiles(files, Snapshot(root.path())), QStringList());
        EXPECT_EQ(selection.table.Rows(), before.table.Rows());
        EXPECT_TRUE(SameBytes(before.saveData, selection.saveData));
    }

    QTemporaryDir root;
    const QString game = root.filePath("game");
    const QString exe = root.filePath("exe");
    const QString savePath = game + "/save00.ff7";
    const SaveData original = GameSave(kSaveFileBytes);
};

class ChosenSlot : public NameChangeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChosenSlot, OnlyItsNameFieldsAndChecksumChange) {
    const int slot = GetParam();
    Selection selection = Select();
    NameTexts names;
    names[0] = Gbk(u"张云");
    names[8] = Gbk(u"王");
    Apply(selection, slot, names);

    const SaveData written = ReadBytes(savePath);
    SaveData expected = original;
    expected.replace(NameFieldOffset(slot, 0), 5,
                     CodeOfRow(kNameAreaFirstRow) + CodeOfRow(kNameAreaFirstRow + 1) + kEnd);
    expected.replace(NameFieldOffset(slot, 8), 3, CodeOfRow(kNameAreaFirstRow + 2) + kEnd);
    SlotChecksum(expected, slot);
    EXPECT_TRUE(SameBytes(expected, written));
    EXPECT_TRUE(SameBytes(expected, selection.saveData));
    EXPECT_TRUE(SameBytes(original, ReadBytes(savePath + ".bak")));
}

INSTANTIATE_TEST_SUITE_P(Slots, ChosenSlot, ::testing::Values(1, 2, kSlotCount),
                         [](const auto& info) { return "Slot" + std::to_string(info.param); });

// The promise: after any sequence of renames in any slots of any saves of the folder, every name
// reads, through the saved table, as it was last set.
TEST_F(NameChangeTest, EveryNameSetReadsAsSetAfterEachRenameInAnySlotOfAnySave) {
    const QString otherSave = game + "/save01.ff7";
    WriteFixture(otherSave, original);
    struct Step {
        QString save;
        int slot;
        std::vector<std::pair<int, const char16_t*>> names;
    };
    const Step steps[] = {
        {savePath, 1, {{0, u"克劳德"}}},
        {savePath, 3, {{0, u"云雀"}, {1, u"巴"}}},
        {otherSave, 1, {{0, u"蒂法"}, {2, u"克劳"}}},
        {savePath, 1, {{1, u"巴雷特"}}},
        {savePath, 3, {{0, u"雀云"}, {4, u"ＣＤ"}}},
    };
    std::map<std::tuple<QString, int, int>, std::string> set;  // save, slot, k: the name last set
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        SCOPED_TRACE(step + 1);
        Selection selection = LoadSelection(game, steps[step].save);
        NameTexts names;
        for (const auto& [k, name] : steps[step].names) {
            names[std::size_t(k)] = Gbk(name);
            set[{steps[step].save, steps[step].slot, k}] = Gbk(name);
        }
        ApplyNames(selection, steps[step].slot, names, game);

        const std::string tableText = ReadBytes(game + "/ffff.tbl");
        for (const auto& [where, name] : set) {
            const auto& [save, slot, k] = where;
            EXPECT_EQ(DecodedByHand(tableText, ReadBytes(save), slot, k), name)
                << save.toStdString() << " slot " << slot << " character " << k;
        }
    }
}

// A rename saves the table before the save: the slot's current names keep their rows while it
// runs, so the save as it was (a job killed between the two writes) still shows its names through
// the new table. The rows those names held serve the next rename.
TEST_F(NameChangeTest, TheSaveAsItWasReadsAsBeforeThroughTheTableARenameSaves) {
    const auto rename = [&](const char16_t* first) {
        Selection selection = Select();
        NameTexts names;
        names[0] = Gbk(first);
        ApplyNames(selection, 1, names, game);
    };
    rename(u"张三");
    const std::string saveBefore = ReadBytes(savePath);
    rename(u"王五");
    const std::string table = ReadBytes(game + "/ffff.tbl");
    EXPECT_EQ(DecodedByHand(table, saveBefore, 1, 0), Gbk(u"张三"));
    EXPECT_EQ(DecodedByHand(table, ReadBytes(savePath), 1, 0), Gbk(u"王五"));
    EXPECT_EQ(ReadBytes(savePath).substr(NameFieldOffset(1, 0), 4),
              CodeOfRow(kNameAreaFirstRow + 2) + CodeOfRow(kNameAreaFirstRow + 3));
    // 张三's rows are free again once the save no longer uses them.
    rename(u"赵六");
    EXPECT_EQ(ReadBytes(savePath).substr(NameFieldOffset(1, 0), 4),
              CodeOfRow(kNameAreaFirstRow) + CodeOfRow(kNameAreaFirstRow + 1));
}

// The changed slot's current name keeps its rows while the rename runs: with no free row beside
// the two it holds, two new characters are refused and nothing is written (no .bak either); with
// two rows more they take those, and the rows the old name held serve the next rename.
TEST_F(NameChangeTest, TheRenamedSlotsNameKeepsItsRowsUntilTheNextRename) {
    const int first = kNameAreaFirstRow;
    const auto rename = [&](const char16_t* name) {
        NameTexts names;
        names[0] = Gbk(name);
        return names;
    };
    // Slot 1's first name is 张云 in the area's only two rows, as a rename leaves it.
    std::vector<std::string> rows = NameTable(2).Rows();
    rows[first] = KeyOfRow(first) + "=" + testing::kZhang;
    rows[first + 1] = KeyOfRow(first + 1) + "=" + testing::kYun;
    WriteTable(CharTable(rows));
    SaveData named = original;
    WriteNameField(named, 1, 0, CodeOfRow(first) + CodeOfRow(first + 1));
    SlotChecksum(named, 1);
    WriteFixture(savePath, named);
    ExpectRefusedWithNothingWritten(rename(u"王五"),
                                    "List index out of bounds (2469). The name-character area has "
                                    "0 free rows; the names need 2. Nothing was changed",
                                    game);

    // Four rows and a save without these names, which its pristine copy, made next, keeps.
    WriteTable(NameTable(4));
    WriteFixture(savePath, original);
    const std::pair<const char16_t*, int> steps[] = {
        {u"张云", first}, {u"王五", first + 2}, {u"赵六", first}};
    for (const auto& [name, row] : steps) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        Selection selection = Select();
        ApplyNames(selection, 1, rename(name), game);
        const std::string save = ReadBytes(savePath);
        EXPECT_EQ(save.substr(NameFieldOffset(1, 0), 5),
                  CodeOfRow(row) + CodeOfRow(row + 1) + kEnd);
        EXPECT_EQ(DecodedByHand(ReadBytes(game + "/ffff.tbl"), save, 1, 0), Gbk(name));
    }
}

// Every slot's names keep their rows, the last slot's too, in the save renamed and in another save
// of its folder.
TEST_F(NameChangeTest, TheLastSlotsNameKeepsItsRow) {
    const int first = kNameAreaFirstRow;
    const QString otherSave = game + "/save01.ff7";
    for (const bool inOtherSave : {false, true}) {
        SCOPED_TRACE(inOtherSave ? "in another save" : "in the save renamed");
        for (const QString& file : {savePath + ".bak", game + "/ffff.tbl.bak", otherSave})
            QFile::remove(file);
        // Slot 15's first name is 张, in the area's first row.
        std::vector<std::string> rows = NameTable(2).Rows();
        rows[first] = KeyOfRow(first) + "=" + testing::kZhang;
        WriteTable(CharTable(rows));
        SaveData holder = original;
        WriteNameField(holder, kSlotCount, 0, CodeOfRow(first));
        SlotChecksum(holder, kSlotCount);
        const QString holderPath = inOtherSave ? otherSave : savePath;
        WriteFixture(savePath, original);
        WriteFixture(holderPath, holder);

        Selection selection = Select();
        NameTexts wang;
        wang[0] = Gbk(u"王");
        ApplyNames(selection, 1, wang, game);
        EXPECT_EQ(ReadBytes(savePath).substr(NameFieldOffset(1, 0), 3),
                  CodeOfRow(first + 1) + kEnd);
        EXPECT_EQ(
            DecodedByHand(ReadBytes(game + "/ffff.tbl"), ReadBytes(holderPath), kSlotCount, 0),
            testing::kZhang);
    }
}

TEST_F(NameChangeTest, TheTablesPristineCopyIsMadeOnceWithTheTablesMode) {
    ASSERT_TRUE(QFile::setPermissions(game + "/ffff.tbl",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const std::string table = ReadBytes(game + "/ffff.tbl");
    for (const char16_t* name : {u"张", u"云"}) {
        Selection selection = Select();
        NameTexts names;
        names[0] = Gbk(name);
        ApplyNames(selection, 1, names, game);
    }
    EXPECT_EQ(ReadBytes(game + "/ffff.tbl.bak"), table);
    EXPECT_EQ(platform::testing::OwnershipOf(game + "/ffff.tbl.bak"),
              platform::testing::OwnershipOf(game + "/ffff.tbl"));
    EXPECT_EQ(platform::testing::OwnershipOf(game + "/ffff.tbl.bak").mode, 0640u);
    // The table beside the executable in the window's case gets its own copy.
    const std::string exeTable = ReadBytes(exe + "/ffff.tbl");
    Selection selection = Select();
    ApplyNames(selection, 1, NameTexts{}, exe);
    EXPECT_EQ(QDir(exe).entryList(QDir::Files), (QStringList{"ffff.tbl", "ffff.tbl.bak"}));
    EXPECT_EQ(ReadBytes(exe + "/ffff.tbl.bak"), exeTable);
}

// Renaming one character after an earlier change: the other names keep their characters.
TEST_F(NameChangeTest, APlayersRoundTripKeepsTheNamesItDidNotChange) {
    constexpr int kSlot = 3;
    {
        Selection selection = Select();
        NameTexts names;
        names[0] = Gbk(u"克劳德");
        names[2] = Gbk(u"蒂法");
        ApplyNames(selection, kSlot, names, game);
    }
    Selection reselected = Select();
    const DecodedNames shown = SlotNames(reselected, kSlot);
    EXPECT_EQ(shown[0], Gbk(u"克劳德"));
    EXPECT_EQ(shown[2], Gbk(u"蒂法"));
    NameTexts onlyBarret;
    onlyBarret[1] = Gbk(u"巴雷特");
    ApplyNames(reselected, kSlot, onlyBarret, game);

    const DecodedNames decoded =
        DecodeSlotNames(ReadBytes(savePath), testing::TableInFolder(game), kSlot);
    EXPECT_EQ(decoded[0], Gbk(u"克劳德"));
    EXPECT_EQ(decoded[1], Gbk(u"巴雷特"));
    EXPECT_EQ(decoded[2], Gbk(u"蒂法"));
    EXPECT_EQ(decoded[3], std::nullopt);  // pattern bytes without a terminator, left as they are
}

// The game's own Latin names, and a name mixing a Latin letter with a table character, stay byte
// for byte in their fields, and the mixed name's character keeps its row.
TEST_F(NameChangeTest, LatinAndMixedNamesAreKeptAsTheFieldHoldsThem) {
    const int first = kNameAreaFirstRow;
    std::vector<std::string> rows = NameTable(3).Rows();
    rows[first] = KeyOfRow(first) + "=" + testing::kZhang;
    WriteTable(CharTable(rows));
    const std::string mixed = testing::InLatinCodes("B") + CodeOfRow(first);
    SaveData named = original;
    testing::WriteLatinName(named, 1, 0, "Cloud");
    named.replace(NameFieldOffset(1, 1), mixed.size() + 1, mixed + kEnd);
    SlotChecksum(named, 1);
    WriteFixture(savePath, named);

    Selection selection = Select();
    const DecodedNames shown = SlotNames(selection, 1);
    EXPECT_EQ(shown[0], "Cloud");
    EXPECT_EQ(shown[1], "B" + testing::kZhang);
    NameTexts tifa;
    tifa[2] = Gbk(u"王五");
    ApplyNames(selection, 1, tifa, game);

    SaveData expected = named;
    expected.replace(NameFieldOffset(1, 2), 5, CodeOfRow(first + 1) + CodeOfRow(first + 2) + kEnd);
    SlotChecksum(expected, 1);
    EXPECT_TRUE(SameBytes(expected, ReadBytes(savePath)));
    const DecodedNames decoded =
        DecodeSlotNames(ReadBytes(savePath), testing::TableInFolder(game), 1);
    EXPECT_EQ(decoded[1], "B" + testing::kZhang);
    EXPECT_EQ(decoded[2], Gbk(u"王五"));
}

// --- refused before anything is written -------------------------------------------------------

TEST_F(NameChangeTest, RefusedNamesAndRowsWriteNothing) {
    NameTexts tooLong;
    tooLong[0] = Gbk(u"张");
    tooLong[4] = Gbk(u"一二三四五六");
    ExpectRefusedWithNothingWritten(tooLong, "The name \"一二三四五六\" is too long", game);
    NameTexts latin;
    latin[0] = "Cloud";
    ExpectRefusedWithNothingWritten(latin, "The name \"Cloud\" holds \"C\"", game);

    NameTexts zhang;
    zhang[0] = Gbk(u"张");
    const struct {
        const char* label;
        std::string firstAreaRow;
        const char* error;
    } tables[] = {
        {"lower-case key", "cca3=" + testing::kSquare, "Line 2468 of the character table"},
        {"key of another row", KeyOfRow(7) + "=" + testing::kSquare,
         "Lines 8 and 2468 of the character table have the same key"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.label);
        std::vector<std::string> rows = NameTable(30).Rows();
        rows[kNameAreaFirstRow] = t.firstAreaRow;
        WriteTable(CharTable(rows));
        ExpectRefusedWithNothingWritten(zhang, t.error, game);
    }
    WriteTable(NameTable(1));
    NameTexts two;
    two[0] = Gbk(u"张云");
    ExpectRefusedWithNothingWritten(
        two,
        "List index out of bounds (2468). The name-character area has 1 free rows; the names "
        "need 2",
        game);
}

TEST_F(NameChangeTest, ATableWithAZeroByteIsRefusedBeforeTheSaveIsRead) {
    std::vector<std::string> rows = NameTable(30).Rows();
    rows[kNameAreaFirstRow + 2] += std::string(1, '\0') + "x";
    const std::string text = platform::testing::TableText(rows);
    WriteFixture(game + "/ffff.tbl", text);
    const platform::testing::FolderSnapshot before = Snapshot(root.path());
    const QString error = ErrorText([&] { Select(); });
    EXPECT_TRUE(error.contains(QStringLiteral("holds a zero byte in row %1 (line %2)")
                                   .arg(kNameAreaFirstRow + 2)
                                   .arg(kNameAreaFirstRow + 3)))
        << error.toStdString();
    EXPECT_EQ(ChangedFiles(before, Snapshot(root.path())), QStringList());
}

// Another job renamed the save after the window's selection: writing the selection would undo it.
TEST_F(NameChangeTest, ASelectionOlderThanTheFilesIsRefused) {
    Selection selection = Select();
    NameTexts other;
    other[3] = Gbk(u"王");
    RenameInFolder(game, savePath, 2, other);
    NameTexts names;
    names[0] = Gbk(u"张");
    const platform::testing::FolderSnapshot before = Snapshot(root.path());
    const QString error = ErrorText([&] { ApplyNames(selection, 1, names, game); });
    EXPECT_TRUE(error.startsWith("The table \"" + platform::FullPath(game + "/ffff.tbl") +
                                 "\" or the save file \"" + platform::FullPath(savePath) +
                                 "\" was changed by another job since the save was selected."))
        << error.toStdString();
    EXPECT_EQ(ChangedFiles(before, Snapshot(root.path())), QStringList());
    Selection again = Select();
    ApplyNames(again, 1, names, game);
    const DecodedNames slot2 = DecodeSlotNames(ReadBytes(savePath), again.table, 2);
    EXPECT_EQ(slot2[3], Gbk(u"王"));
}

TEST_F(NameChangeTest, FilesThatCannotBeWrittenAreFoundBeforeTheFirstWrite) {
    NameTexts names;
    names[0] = Gbk(u"张");
    // The save's pristine copy cannot be made: a folder stands where it goes.
    ASSERT_TRUE(QDir(game).mkpath("save00.ff7.bak"));
    ExpectRefusedWithNothingWritten(
        names, "Cannot create file \"" + platform::FullPath(savePath + ".bak") + "\". ", game);
    ASSERT_TRUE(QDir(game).rmdir("save00.ff7.bak"));
    // The table's folder does not exist: no game folder, refused before its lock is made.
    ExpectRefusedWithNothingWritten(names,
                                    "rosterpen saves the table beside itself, in \"" +
                                        platform::FullPath(root.filePath("none")) + "\"",
                                    root.filePath("none"));
}

// The window saves the table beside the program: a program folder that is no game folder (a
// folder of the system, one without a table) is refused, naming run-in-game-folder, before
// anything is read or written.
TEST_F(NameChangeTest, AProgramFolderThatIsNoGameFolderIsRefusedNamingTheLauncher) {
    NameTexts names;
    names[0] = Gbk(u"张");
    const QString noTable = root.filePath("empty");
    ASSERT_TRUE(QDir().mkpath(noTable));
    const struct {
        QString folder;
        const char* reason;
    } cases[] = {{u"/usr/bin"_s, "it is a folder of the system"},
                 {u"/"_s, "it is a folder of the system"},
                 {noTable, "it holds no \"ffff.tbl\""}};
    for (const auto& c : cases) {
        ExpectRefusedWithNothingWritten(
            names,
            "rosterpen saves the table beside itself, in \"" + platform::FullPath(c.folder) +
                "\", which is no game folder: " + c.reason +
                ". Start it in the game folder with \"run-in-game-folder rosterpen GAME_FOLDER\"",
            c.folder);
    }
    EXPECT_EQ(QDir(noTable).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// As root every folder is writable; an ordinary user's read-only program folder is refused.
TEST_F(NameChangeTest, AProgramFolderThatCannotBeWrittenIsRefusedOrdinaryUser) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the unprivileged run covers this";
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(exe, readOnly));
    NameTexts names;
    names[0] = Gbk(u"张");
    ExpectRefusedWithNothingWritten(
        names,
        "rosterpen saves the table beside itself, in \"" + platform::FullPath(exe) +
            "\", which is no game folder: rosterpen cannot write in it.",
        exe);
    QFile::setPermissions(exe, readOnly | QFile::WriteOwner);
}

TEST_F(NameChangeTest, AReadOnlySaveIsRefusedBeforeTheTableChangesOrdinaryUser) {
    platform::testing::MakeReadOnly(savePath);
    NameTexts names;
    names[0] = Gbk(u"张");
    ExpectRefusedWithNothingWritten(names, "Cannot create file \"%1\". ", game);
    platform::testing::MakeWritable(savePath);
}

// Neither the save nor its pristine copy can be written in its folder: refused before the table,
// which stands in another folder, is saved.
TEST_F(NameChangeTest, ASaveFolderWithoutWriteAccessIsRefusedBeforeTheTableOrdinaryUser) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the unprivileged run covers this";
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(game, readOnly));
    NameTexts names;
    names[0] = Gbk(u"张");
    ExpectRefusedWithNothingWritten(names, "Cannot create file \"%1\". ", exe);
    QFile::setPermissions(game, readOnly | QFile::WriteOwner);
}

// The game loads its saves from the game folder's save folder: one whose entries cannot be read
// would leave their names unprotected, so it stops the change, named, before anything is written.
TEST_F(NameChangeTest, AGameSaveFolderThatCannotBeReadIsRefusedByNameOrdinaryUser) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any folder; the unprivileged run covers this";
    const QString gameSaves = game + "/SAVE";
    ASSERT_TRUE(QDir().mkpath(gameSaves));
    ASSERT_TRUE(QFile::setPermissions(gameSaves, QFile::WriteOwner));
    NameTexts names;
    names[0] = Gbk(u"张");
    Selection selection = Select();
    const platform::testing::FolderSnapshot files = Snapshot(root.path());
    const QString shown = ErrorText([&] { Apply(selection, 1, names); });
    EXPECT_TRUE(
        shown.startsWith("The saves in \"" + platform::FullPath(gameSaves) + "\" cannot be kept: "))
        << shown.toStdString();
    EXPECT_EQ(ChangedFiles(files, Snapshot(root.path())), QStringList());
    QFile::setPermissions(gameSaves, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(NameChangeTest, ASelectionWithoutATableIsRefusedBeforeTheDialog) {
    ASSERT_TRUE(QFile::remove(game + "/ffff.tbl"));
    platform::testing::ScriptedPrompts prompts;
    prompts.fileAnswers.push_back(savePath);
    const QString error = ErrorText([&] { SelectSave(prompts, game); });
    EXPECT_TRUE(
        error.startsWith("Cannot open file \"" + platform::FullPath(game + "/ffff.tbl") + "\"."))
        << error.toStdString();
    EXPECT_EQ(prompts.fileRequests, 0);
}

TEST_F(NameChangeTest, ASaveThatCannotBeWrittenLeavesTheTableAsItWas) {
    WriteFixture(savePath + ".bak", original);  // only the table fits on the "disk"
    Selection selection = Select();
    const platform::testing::FolderSnapshot before = Snapshot(root.path());
    NameTexts names;
    names[0] = Gbk(u"张");
    QString error;
    {
        const platform::testing::ScopedFileSizeLimit full(kSaveFileBytes / 2);
        error = ErrorText([&] { ApplyNames(selection, 1, names, game); });
    }
    // The table and the save change together: the table is not written either.
    const QString start = "Cannot create file \"" + platform::FullPath(savePath) + "\". ";
    EXPECT_TRUE(error.startsWith(start)) << error.toStdString();
    // The table's pristine copy was made first; every other file is as it was.
    EXPECT_EQ(ChangedFiles(before, Snapshot(root.path())), QStringList{"game/ffff.tbl.bak"});
    EXPECT_EQ(ReadBytes(game + "/ffff.tbl.bak"), before.at("game/ffff.tbl"));
    EXPECT_TRUE(SameBytes(original, selection.saveData));

    ApplyNames(selection, 1, names, game);  // with room again
    EXPECT_EQ(DecodeSlotNames(ReadBytes(savePath), testing::TableInFolder(game), 1)[0], Gbk(u"张"));
}

struct BadSave {
    const char* label;
    std::function<void(const QString& path)> make;
    const char* error;  // %1 the save's full path
};

void PrintTo(const BadSave& c, std::ostream* os) { *os << c.label; }

class BadSaves : public NameChangeTest, public ::testing::WithParamInterface<BadSave> {};

TEST_P(BadSaves, AreRefusedBeforeTheyAreRead) {
    const QString path = root.filePath("bad.ff7");
    GetParam().make(path);
    const QString expected = QString::fromUtf8(GetParam().error).arg(platform::FullPath(path));
    EXPECT_EQ(ErrorText([&] { LoadSelection(game, path); }), expected);
    platform::testing::ScriptedPrompts prompts;
    prompts.fileAnswers.push_back(path);
    EXPECT_EQ(ErrorText([&] { SelectSave(prompts, game); }), expected);
}

SaveData RandomBytes(std::size_t size) {
    std::mt19937 generator(20261216);
    std::uniform_int_distribution<int> byte(0, 255);
    SaveData bytes(size, '\0');
    for (char& b : bytes) b = char(byte(generator));
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BadSaves,
    ::testing::Values(
        BadSave{"OneByteLonger",
                [](const QString& path) { WriteFixture(path, GameSave(kSaveFileBytes) + "x"); },
                "\"%1\" is not a game save: it holds 65110 bytes, and a game save holds exactly "
                "65109 (a header of 9 and 15 slots of 4340)"},
        BadSave{"OneSlot", [](const QString& path) { WriteFixture(path, GameSave(SlotEnd(1))); },
                "\"%1\" is not a game save: it holds 4349 bytes, and a game save holds exactly "
                "65109 (a header of 9 and 15 slots of 4340)"},
        BadSave{"Fifo",
                [](const QString& path) {
                    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                },
                "Cannot open file \"%1\". It is a FIFO (named pipe), not a regular file."},
        BadSave{"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); },
                "Cannot open file \"%1\". It is a folder, not a regular file."},
        BadSave{"DevZero", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); },
                "Cannot open file \"%1\". It is a device, not a regular file."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NameChangeTest, ASlotWithoutASavedGameIsRefused) {
    WriteFixture(savePath, RandomBytes(kSaveFileBytes));
    NameTexts names;
    names[0] = Gbk(u"张");
    ExpectRefusedWithNothingWritten(
        names, "Slot 1 of the save file \"%1\" holds no saved game: its checksum does not match",
        game);
    EXPECT_FALSE(HoldsSavedGame(Select(), 1));
}

TEST_F(NameChangeTest, ACancelledDialogWritesNothing) {
    platform::testing::ScriptedPrompts prompts;
    prompts.fileAnswers.push_back(std::nullopt);
    Selection selection = SelectSave(prompts, game);
    EXPECT_EQ(selection.savePath, std::nullopt);
    const platform::testing::FolderSnapshot before = Snapshot(root.path());
    NameTexts names;
    names[0] = Gbk(u"张");
    EXPECT_EQ(ErrorText([&] { Apply(selection, 1, names); }),
              "No save file was chosen, so none was written. Choose one with \"选择纪录\" first");
    EXPECT_TRUE(ChangedFiles(before, Snapshot(root.path())).isEmpty());
}

TEST_F(NameChangeTest, ANumberThatNamesNoSlotIsRefused) {
    Selection selection = Select();
    const std::string exeTable = ReadBytes(exe + "/ffff.tbl");
    for (const int slot : {0, 16}) {
        const QString expected =
            QStringLiteral("There is no save slot %1: the slots are numbered 1 to 15").arg(slot);
        EXPECT_EQ(ErrorText([&] { CheckSlotNumber(slot); }), expected);
        EXPECT_EQ(ErrorText([&] { SlotNames(selection, slot); }), expected);
        EXPECT_EQ(ErrorText([&] { Apply(selection, slot, NameTexts{}); }), expected);
    }
    EXPECT_EQ(ReadBytes(exe + "/ffff.tbl"), exeTable);
}

}  // namespace
}  // namespace rosterpen
