/*
 * Checks that writing a name's codes changes only the bytes it should, and that `FieldCodes` reads
 * them back. The tests start from a patterned save without any 0xFF and compare the whole save
 * afterwards, so a stray write anywhere is caught. Codes that do not fit must throw and leave the
 * save as it was.
 */
#include "rosterpen/saveslot/name_field.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "rosterpen/saveslot/name_text.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using testing::CodeOfRow;
using testing::PatternSave;
using testing::SameBytes;

const std::string kEnd(1, char(kNameTerminator));

constexpr int kSlot = 1;
std::size_t FieldOf(int k) { return NameFieldOffset(kSlot, k); }

class WriteNameFieldTest : public ::testing::Test {
protected:
    void Write(int k, const std::string& codes, int slot = kSlot) {
        WriteNameField(save, slot, k, codes);
    }

    SaveData save = PatternSave(kSaveFileBytes);
    // Declared after `save`, because members are initialised in order of declaration and this one
    // copies it.
    const SaveData before = save;
    const std::string zhang = CodeOfRow(kNameAreaFirstRow);
    const std::string yun = CodeOfRow(kNameAreaFirstRow + 1);
};

TEST_F(WriteNameFieldTest, EmptyCodesLeaveTheFieldAndItsTerminator) {
    // Gives the field a real name first, so that a write of a lone terminator would show.
    save.replace(FieldOf(0), 3, zhang + kEnd);
    const SaveData withName = save;
    Write(0, "");
    EXPECT_TRUE(SameBytes(withName, save));
}

TEST_F(WriteNameFieldTest, FiveCharactersWriteElevenBytesAndLeaveTheWeaponByte) {
    const std::string codes = zhang + yun + zhang + yun + zhang;
    for (const int slot : {1, 2, kSlotCount}) {
        SCOPED_TRACE(slot);
        // Each round starts from the untouched save; otherwise the previous slot's name would
        // count as a difference.
        save = before;
        Write(7, codes, slot);
        const std::size_t field = NameFieldOffset(slot, 7);
        SaveData expected = before;
        // Five codes of two bytes and the terminator make 11; the field's twelfth byte keeps its
        // pattern value.
        expected.replace(field, 11, codes + kEnd);
        EXPECT_TRUE(SameBytes(expected, save));
        // Record byte 28, the weapon, right behind the 12-byte field.
        EXPECT_EQ(save[field + kNameFieldBytes], before[field + kNameFieldBytes]);
        EXPECT_EQ(FieldCodes(save, slot, 7), codes);
    }
}

// Six characters are 12 bytes and leave no room for the terminator. Three bytes would fit, but
// they end in half a code.
TEST_F(WriteNameFieldTest, CodesThatDoNotFitAFieldAreRefusedWithNothingWritten) {
    const std::string six = zhang + yun + zhang + yun + zhang + yun;
    for (const std::string& codes : {six, zhang + "a"}) {
        EXPECT_THROW(Write(0, codes), platform::Error) << codes.size() << " bytes";
        EXPECT_TRUE(SameBytes(before, save));
    }
}

TEST_F(WriteNameFieldTest, AShorterNameLeavesTheOldBytesBehindItsTerminator) {
    const std::size_t field = FieldOf(1);
    // Old name and terminator take 10 bytes. The new name takes 4 + 1 = 5 and covers "abcde", so
    // "fghi" and the old terminator remain. Reading must therefore stop at the first terminator.
    save.replace(field, 10, "abcdefghi" + kEnd);
    SaveData expected = save;
    Write(1, zhang + yun);
    expected.replace(field, 5, zhang + yun + kEnd);
    EXPECT_TRUE(SameBytes(expected, save));
    EXPECT_EQ(save.substr(field + 5, 5), "fghi" + kEnd);
    EXPECT_EQ(FieldCodes(save, kSlot, 1), zhang + yun);
}

// Reading ends at the field's 12 bytes instead of running on into the record in search of a
// terminator.
TEST(FieldCodes, AreTheWholeFieldWithoutATerminator) {
    const SaveData save = PatternSave(kSaveFileBytes);  // holds no 0xFF
    EXPECT_EQ(FieldCodes(save, 3, 4), std::string_view(save).substr(NameFieldOffset(3, 4), 12));
}

}  // namespace
}  // namespace rosterpen
