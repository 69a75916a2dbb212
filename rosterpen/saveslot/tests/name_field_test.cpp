#include "rosterpen/saveslot/name_field.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/testing/scripted_prompts.h"
#include "rosterpen/saveslot/name_text.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using chartable::CharTable;
using testing::CodeOfRow;
using testing::kWang;
using testing::kYun;
using testing::kZhang;
using testing::NameTable;
using testing::PatternSave;
using testing::SameBytes;

const std::string kEnd(1, char(kNameTerminator));

TEST(HexPairToByte, ReadsTwoKeyCharactersModulo256) {
    const struct {
        char first, second;
        int byte;
    } cases[] = {{'C', '0', 0xC0}, {'A', '1', 0xA1}, {'0', '9', 0x09}, {'F', 'F', 0xFF},
                 {'0', '0', 0x00}, {'9', 'F', 0x9F}, {'G', '0', 0x00}};
    for (const auto& c : cases)
        EXPECT_EQ(HexPairToByte(c.first, c.second), c.byte) << c.first << c.second;
}

TEST(FindNameRow, SearchesTheWholeTextOfNameAreaRowsAndTheLowestWins) {
    CharTable table = NameTable(6);
    table.SetValueFromIndex(100, kWang);  // below the name area only
    table.SetValueFromIndex(kNameAreaFirstRow + 2, kZhang);
    table.SetValueFromIndex(kNameAreaFirstRow + 4, kZhang);
    // 云 only across the boundary of two characters.
    table.SetValueFromIndex(kNameAreaFirstRow + 5,
                            "\xB0\xD4"
                            "\xC6\xB0");

    EXPECT_EQ(FindNameRow(table, kZhang), kNameAreaFirstRow + 2);
    EXPECT_EQ(FindNameRow(table, kWang), -1);
    EXPECT_EQ(FindNameRow(table, kYun), kNameAreaFirstRow + 5);
    EXPECT_EQ(FindNameRow(table, testing::KeyOfRow(kNameAreaFirstRow + 3).substr(2)),
              kNameAreaFirstRow + 3);  // the key is searched too
}

TEST(FindNameRow, FindsNothingWithoutANameArea) {
    CharTable table = NameTable(0);
    table.SetValueFromIndex(kNameAreaFirstRow - 1, kZhang);
    EXPECT_EQ(FindNameRow(table, kZhang), -1);
}

constexpr int kSlot = 1;
std::size_t FieldOf(int k) { return NameFieldOffset(kSlot, k); }

class WriteNameFieldTest : public ::testing::Test {
protected:
    WriteNameFieldTest() {
        table.SetValueFromIndex(kNameAreaFirstRow, kZhang);
        table.SetValueFromIndex(kNameAreaFirstRow + 1, kYun);
        table.SetValueFromIndex(kNameAreaFirstRow + 2, kZhang);
    }
    void Write(int k, const std::string& name, int slot = kSlot) {
        WriteNameField(save, table, slot, k, name, prompts);
    }

    CharTable table = NameTable(8);
    SaveData save = PatternSave(kSaveFileBytes);
    const SaveData before = save;
    platform::testing::ScriptedPrompts prompts;
    const std::string zhang = CodeOfRow(kNameAreaFirstRow);
    const std::string yun = CodeOfRow(kNameAreaFirstRow + 1);
};

TEST_F(WriteNameFieldTest, AnEmptyNameLeavesItsFieldAndTerminator) {
    save.replace(FieldOf(0), 3, zhang + kEnd);
    const SaveData withName = save;
    Write(0, "");
    EXPECT_TRUE(SameBytes(withName, save));
}

TEST_F(WriteNameFieldTest, OneByteOfNameWritesOnlyTheTerminator) {
    Write(4, "a");
    SaveData expected = before;
    expected[FieldOf(4)] = kEnd[0];
    EXPECT_TRUE(SameBytes(expected, save));
}

TEST_F(WriteNameFieldTest, FiveCharactersWriteElevenBytesAndLeaveTheWeaponByte) {
    const std::string name = kZhang + kYun + kZhang + kYun + kZhang;
    const std::string codes = zhang + yun + zhang + yun + zhang;
    for (const int slot : {1, 2, kSlotCount}) {
        SCOPED_TRACE(slot);
        save = before;
        Write(7, name, slot);
        const std::size_t field = NameFieldOffset(slot, 7);
        SaveData expected = before;
        expected.replace(field, 11, codes + kEnd);
        EXPECT_TRUE(SameBytes(expected, save));
        // Record byte 28, the weapon, right behind the 12-byte field.
        EXPECT_EQ(save[field + kNameFieldBytes], before[field + kNameFieldBytes]);
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(WriteNameFieldTest, SixOrMorePairsAreRefusedWithNothingWritten) {
    const std::string six = kZhang + kYun + kZhang + kYun + kZhang + kYun;
    const std::string cases[] = {
        six,                                           // six characters
        kZhang + kYun + kZhang + kYun + kZhang + "a",  // eleven bytes, the sixth pair half a byte
        six + kZhang + kYun,                           // the eight the window once allowed
        std::string(16, 'a'),                          // bytes count, not characters
    };
    for (const std::string& name : cases) {
        EXPECT_THROW(Write(0, name), platform::Error) << name.size() << " bytes";
        EXPECT_TRUE(SameBytes(before, save));
    }
    EXPECT_TRUE(prompts.shown.empty());
}

TEST_F(WriteNameFieldTest, AShorterNameLeavesTheOldBytesBehindItsTerminator) {
    const std::size_t field = FieldOf(1);
    save.replace(field, 10, "abcdefghi" + kEnd);
    SaveData expected = save;
    Write(1, kZhang + kYun);
    expected.replace(field, 5, zhang + yun + kEnd);
    EXPECT_TRUE(SameBytes(expected, save));
    EXPECT_EQ(save.substr(field + 5, 5), "fghi" + kEnd);
}

TEST_F(WriteNameFieldTest, TheSameCharacterAlwaysGetsTheCodeOfTheLowestRow) {
    Write(2, kZhang + kZhang);
    Write(8, kZhang);
    EXPECT_EQ(save.substr(FieldOf(2), 5), zhang + zhang + kEnd);
    EXPECT_EQ(save.substr(FieldOf(8), 3), zhang + kEnd);
}

TEST_F(WriteNameFieldTest, EachPairWithoutARowSaysWrongAndTheRestIsStillWritten) {
    Write(3, kWang + kZhang + kWang + "a");  // 王 has no row, nor has "a "
    EXPECT_EQ(prompts.Messages(), QStringList({"wrong", "wrong", "wrong"}));
    SaveData expected = before;
    expected.replace(FieldOf(3), 3, zhang + kEnd);
    EXPECT_TRUE(SameBytes(expected, save));
}

TEST_F(WriteNameFieldTest, WithoutANameAreaEveryPairIsWrong) {
    table = NameTable(0);
    Write(0, kZhang + kYun);
    EXPECT_EQ(prompts.Messages(), QStringList({"wrong", "wrong"}));
    EXPECT_EQ(save[FieldOf(0)], kEnd[0]);
}

TEST_F(WriteNameFieldTest, AFieldBeyondTheEndOfShortDataExtendsIt) {
    save.clear();
    Write(1, kYun);
    EXPECT_EQ(save, std::string(FieldOf(1), '\0') + yun + kEnd);
}

TEST_F(WriteNameFieldTest, ARowWithoutAFourCharacterKeyIsAnErrorNotAMadeUpCode) {
    std::vector<std::string> rows = table.Rows();
    rows[kNameAreaFirstRow] = "C9=" + kZhang;
    table = CharTable(rows);
    EXPECT_THROW(Write(0, kZhang), platform::Error);
}

}  // namespace
}  // namespace rosterpen
