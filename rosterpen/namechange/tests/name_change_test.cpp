#include "rosterpen/namechange/name_change.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <random>

#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/whole_file.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using chartable::CharTable;
using platform::testing::ChangedFiles;
using platform::testing::ErrorText;
using platform::testing::Snapshot;
using testing::CodeOfRow;
using testing::GameSave;
using testing::NameTable;
using testing::ReadBytes;
using testing::SameBytes;
using testing::TableInFolder;
using testing::WriteFixture;

const std::string kEnd(1, char(kNameTerminator));

std::string Gbk(const char16_t* text) { return platform::Gbk(QString::fromUtf16(text)); }

// A game folder with a table and a save of all fifteen slots, and the executable's folder.
class NameChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("game") && QDir(root.path()).mkpath("exe"));
        WriteTable(NameTable(30));
        WriteFixture(savePath, original);
    }
    void WriteTable(const CharTable& table) { testing::WriteTableFile(game + "/ffff.tbl", table); }
    Selection Select() { return LoadSelection(game, savePath); }
    void Apply(Selection& selection, int slot, const NameTexts& names) {
        ApplyNames(selection, slot, names, exe, prompts);
    }

    QTemporaryDir root;
    const QString game = root.filePath("game");
    const QString exe = root.filePath("exe");
    const QString savePath = game + "/save00.ff7";
    const SaveData original = GameSave(kSaveFileBytes);
    platform::testing::ScriptedPrompts prompts;
};

class ChosenSlot : public NameChangeTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChosenSlot, OnlyItsNameFieldsAndChecksumChange) {
    const int slot = GetParam();
    Selection selection = Select();
    NameTexts names;
    names[0] = Gbk(u"张云");
    names[8] = Gbk(u"王");
    Apply(selection, slot, names);
    EXPECT_TRUE(prompts.shown.empty());

    const SaveData written = ReadBytes(savePath);
    SaveData expected = original;
    expected.replace(NameFieldOffset(slot, 0), 5,
                     CodeOfRow(kNameAreaFirstRow) + CodeOfRow(kNameAreaFirstRow + 1) + kEnd);
    expected.replace(NameFieldOffset(slot, 8), 3, CodeOfRow(kNameAreaFirstRow + 2) + kEnd);
    SlotChecksum(expected, slot);
    EXPECT_TRUE(SameBytes(expected, written));
    for (int other = 1; other <= kSlotCount; ++other) {
        if (other == slot) continue;
        EXPECT_TRUE(SameBytes(original.substr(SlotOffset(other), kSlotBytes),
                              written.substr(SlotOffset(other), kSlotBytes)))
            << "slot " << other;
    }
    EXPECT_TRUE(SlotChecksumMatches(written, slot));
    EXPECT_TRUE(SameBytes(original, ReadBytes(savePath + ".bak")));
}

INSTANTIATE_TEST_SUITE_P(Slots, ChosenSlot, ::testing::Values(1, 2, kSlotCount),
                         [](const auto& info) { return "Slot" + std::to_string(info.param); });

// Renaming one character after an earlier change: the other names keep their characters.
TEST_F(NameChangeTest, APlayersRoundTripKeepsTheNamesItDidNotChange) {
    constexpr int kSlot = 3;
    const QString folder = game;  // the table is read from and saved to the game folder
    {
        Selection selection = Select();
        NameTexts names;
        names[0] = Gbk(u"克劳德");
        names[2] = Gbk(u"蒂法");
        ApplyNames(selection, kSlot, names, folder, prompts);
    }
    Selection reselected = Select();
    const DecodedNames shown = SlotNames(reselected, kSlot);
    EXPECT_EQ(shown[0], Gbk(u"克劳德"));
    EXPECT_EQ(shown[2], Gbk(u"蒂法"));
    NameTexts onlyBarret;
    onlyBarret[1] = Gbk(u"巴雷特");
    ApplyNames(reselected, kSlot, onlyBarret, folder, prompts);
    EXPECT_TRUE(prompts.shown.empty());

    const DecodedNames decoded = DecodeSlotNames(ReadBytes(savePath), TableInFolder(folder), kSlot);
    EXPECT_EQ(decoded[0], Gbk(u"克劳德"));
    EXPECT_EQ(decoded[1], Gbk(u"巴雷特"));
    EXPECT_EQ(decoded[2], Gbk(u"蒂法"));
    EXPECT_EQ(decoded[3], std::nullopt);  // pattern bytes without a terminator, left as they are
}

TEST_F(NameChangeTest, AFailedTableSaveKeepsTheSlotsNamesForTheNextTry) {
    // Cloud's name reads 云张 through rows that the change's first two rows will hold in turn.
    CharTable table = NameTable(30);
    table.SetValueFromIndex(kNameAreaFirstRow, testing::kZhang);
    table.SetValueFromIndex(kNameAreaFirstRow + 1, testing::kYun);
    WriteTable(table);
    SaveData save = original;
    save.replace(NameFieldOffset(1, 0), 5,
                 CodeOfRow(kNameAreaFirstRow + 1) + CodeOfRow(kNameAreaFirstRow) + kEnd);
    SlotChecksum(save, 1);
    WriteFixture(savePath, save);

    Selection selection = Select();
    NameTexts names;
    names[1] = Gbk(u"王");
    const QString missingFolder = root.filePath("missing");
    EXPECT_THROW(ApplyNames(selection, 1, names, missingFolder, prompts), platform::Error);
    ASSERT_TRUE(QDir(root.path()).mkpath("missing"));
    ApplyNames(selection, 1, names, missingFolder, prompts);

    const DecodedNames decoded =
        DecodeSlotNames(ReadBytes(savePath), TableInFolder(missingFolder), 1);
    EXPECT_EQ(decoded[0], testing::kYun + testing::kZhang);
    EXPECT_EQ(decoded[1], testing::kWang);
}

TEST_F(NameChangeTest, ANameTooLongForItsFieldIsRefusedBeforeAnythingChanges) {
    Selection selection = Select();
    const std::string tableBefore = selection.table.SaveToText();
    const platform::testing::FolderSnapshot before = Snapshot(root.path());
    NameTexts names;
    names[0] = Gbk(u"张");
    names[4] = Gbk(u"一二三四五六");
    const QString error = ErrorText([&] { Apply(selection, 1, names); });
    EXPECT_TRUE(error.startsWith(QStringLiteral("The name \"一二三四五六\" is too long")))
        << error.toStdString();
    EXPECT_TRUE(ChangedFiles(before, Snapshot(root.path())).isEmpty());
    EXPECT_EQ(selection.table.SaveToText(), tableBefore);
    EXPECT_TRUE(SameBytes(original, selection.saveData));
}

struct BadSave {
    const char* label;
    SaveData bytes;
    int slot;
    const char* error;  // the start of the message, with %1 for the save's full path
};

void PrintTo(const BadSave& c, std::ostream* os) { *os << c.label; }

SaveData RandomBytes(std::size_t size) {
    std::mt19937 generator(20261216);
    std::uniform_int_distribution<int> byte(0, 255);
    SaveData bytes(size, '\0');
    for (char& b : bytes) b = char(byte(generator));
    return bytes;
}

class BadSaves : public NameChangeTest, public ::testing::WithParamInterface<BadSave> {};

TEST_P(BadSaves, AreRefusedWithAClearMessageAndNothingWritten) {
    WriteFixture(savePath, GetParam().bytes);
    Selection selection = Select();
    const platform::testing::FolderSnapshot before = Snapshot(root.path());
    NameTexts names;
    names[0] = Gbk(u"张");
    const QString error = ErrorText([&] { Apply(selection, GetParam().slot, names); });
    const QString expected = QString::fromUtf8(GetParam().error).arg(platform::FullPath(savePath));
    EXPECT_TRUE(error.startsWith(expected)) << error.toStdString();
    EXPECT_TRUE(ChangedFiles(before, Snapshot(root.path())).isEmpty());
    EXPECT_TRUE(SameBytes(GetParam().bytes, selection.saveData));
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BadSaves,
    ::testing::Values(
        BadSave{"Empty", "", 1,
                "The save file \"%1\" is too short to hold save slot 1 (it needs at least 4349 "
                "bytes), so nothing was written"},
        BadSave{"OneSlotWithSlot15Chosen", GameSave(4349), 15,
                "The save file \"%1\" is too short to hold save slot 15 (it needs at least 65109 "
                "bytes), so nothing was written"},
        BadSave{"RandomBytes", RandomBytes(kSaveFileBytes), 1,
                "Slot 1 of the save file \"%1\" holds no saved game"},
        BadSave{"AnEmptySlotOfAGoodSave",
                GameSave(SlotEnd(2)).replace(SlotOffset(2), kSlotBytes, kSlotBytes, '\0'), 2,
                "Slot 2 of the save file \"%1\" holds no saved game"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NameChangeTest, ACancelledDialogWritesNothing) {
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
    for (const int slot : {0, 16}) {
        const QString expected =
            QStringLiteral("There is no save slot %1: the slots are numbered 1 to 15").arg(slot);
        EXPECT_EQ(ErrorText([&] { CheckSlotNumber(slot); }), expected);
        EXPECT_EQ(ErrorText([&] { SlotNames(selection, slot); }), expected);
        EXPECT_EQ(ErrorText([&] { Apply(selection, slot, NameTexts{}); }), expected);
    }
    EXPECT_FALSE(QFile::exists(exe + "/ffff.tbl"));
}

}  // namespace
}  // namespace rosterpen
