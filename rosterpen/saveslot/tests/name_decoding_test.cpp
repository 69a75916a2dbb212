/*
 * Checks how the game codes of a name field are turned back into GBK text, and when a field counts
 * as unreadable. `DecodingTable` supplies a character table with a few special rows; the
 * parameterized test writes a case's codes over a patterned save, decodes that one field and
 * compares it with the expected text or with none. The last test decodes whole slots, to show that
 * names come from the chosen slot and that a slot beyond the data yields none.
 */
#include "rosterpen/saveslot/name_decoding.h"

#include <gtest/gtest.h>

#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using chartable::CharTable;
using testing::CodeOfRow;
using testing::InLatinCodes;
using testing::kAh;
using testing::kYun;
using testing::kZhang;
using testing::NameTable;
using testing::PatternSave;

// `DecodingTable` adds eight name rows, +0 to +7. A further row needs a larger count there, unless
// it is meant to be absent like `kMissingRow`.
constexpr int kZhangRow = kNameAreaFirstRow;
constexpr int kYunRow = kNameAreaFirstRow + 1;
constexpr int kTwoCharactersRow = kNameAreaFirstRow + 2;
constexpr int kAsciiRow = kNameAreaFirstRow + 3;
constexpr int kOneByteRow = kNameAreaFirstRow + 4;
constexpr int kLowerCaseKeyRow = kNameAreaFirstRow + 5;
constexpr int kExtensionRow = kNameAreaFirstRow + 6;        // lead byte 0x81
constexpr int kHigherExtensionRow = kNameAreaFirstRow + 7;  // lead byte 0x86
constexpr int kMissingRow = kNameAreaFirstRow + 100;        // beyond the table

// GBK's extension characters, whose lead bytes (0x81 to 0xA0) lie below those of GB2312.
const std::string kLowestLead = "\x81\x40";  // 丂
const std::string kZhe = "\x86\xB4";         // 喆

CharTable DecodingTable() {
    CharTable table = NameTable(8);
    table.SetRowValue(kZhangRow, kZhang);
    table.SetRowValue(kYunRow, kYun);
    table.SetRowValue(kTwoCharactersRow, kZhang + kYun);
    table.SetRowValue(kAsciiRow, "ab");
    table.SetRowValue(kOneByteRow, "a");
    table.SetRowValue(kExtensionRow, kLowestLead);
    table.SetRowValue(kHigherExtensionRow, kZhe);
    // The key's letter case is changed on a copy of the rows, from which a new table is built: row
    // 2472 goes from CCA8 to cca8.
    std::vector<std::string> rows = table.Rows();
    for (char& c : rows[kLowerCaseKeyRow]) c = char(std::tolower(static_cast<unsigned char>(c)));
    // The first five characters are the four key digits and the equals sign; the value behind
    // them, lower-cased along with the key, is replaced.
    rows[kLowerCaseKeyRow] = rows[kLowerCaseKeyRow].substr(0, 5) + kYun;
    return CharTable(rows);
}

const std::string kEnd(1, char(kNameTerminator));

const std::string kZhangCode = CodeOfRow(kZhangRow);
const std::string kYunCode = CodeOfRow(kYunRow);

// No `name` means a field that cannot be read; an empty one is a readable name without characters.
struct DecodeCase {
    const char* label;
    std::string field;  // written at the field's start; the save's pattern bytes follow
    std::optional<std::string> name;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.label; }

class DecodeNameFieldOf : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeNameFieldOf, ReadsLatinLettersAndTableCharactersAndNothingElse) {
    const CharTable table = DecodingTable();
    for (const int slot : {1, 2, kSlotCount}) {
        SaveData save = PatternSave(kSaveFileBytes);  // no 0xFF of its own anywhere
        save.replace(NameFieldOffset(slot, 3), GetParam().field.size(), GetParam().field);
        EXPECT_EQ(DecodeNameField(save, table, slot, 3), GetParam().name) << "slot " << slot;
    }
}

// A Latin code is its ASCII character less 0x20: 0x23 is "C", while 0x5F would give 0x7F, just
// past "~". Five table codes and the terminator take 11 of the field's 12 bytes; six codes fill it
// and push the terminator to the thirteenth byte, where it no longer counts. A row's value must be
// one double-byte character, so the two ASCII bytes "ab" fail despite their length.
INSTANTIATE_TEST_SUITE_P(
    Fields, DecodeNameFieldOf,
    ::testing::Values(
        DecodeCase{"Decodable", kZhangCode + kYunCode + kZhangCode + kEnd, kZhang + kYun + kZhang},
        DecodeCase{"FiveCharactersFillTheField",
                   kYunCode + kYunCode + kYunCode + kYunCode + kZhangCode + kEnd,
                   kYun + kYun + kYun + kYun + kZhang},
        DecodeCase{"EmptyName", kEnd, ""},
        DecodeCase{"LatinName", "\x23\x4C\x4F\x55\x44" + kEnd, "Cloud"},
        DecodeCase{"LatinWithABlankAndTheLastLetters", InLatinCodes("Red XIII !~") + kEnd,
                   "Red XIII !~"},
        DecodeCase{"LatinAndTableCharactersMixed",
                   InLatinCodes("A") + kZhangCode + InLatinCodes("7") + kYunCode + kEnd,
                   "A" + kZhang + "7" + kYun},
        DecodeCase{"ByteAfterTheLatinLetters", "\x23\x5F" + kEnd, std::nullopt},
        DecodeCase{"UnknownByteBeforeALatinLetter", "\x80\x23" + kEnd, std::nullopt},
        DecodeCase{"GbkExtensionCharacters",
                   CodeOfRow(kExtensionRow) + CodeOfRow(kHigherExtensionRow) + kEnd,
                   kLowestLead + kZhe},
        DecodeCase{"KeysAreLookedUpLetterCaseAside", CodeOfRow(kLowerCaseKeyRow) + kEnd, kYun},
        DecodeCase{"RowsBelowTheNameAreaCount", CodeOfRow(5) + kEnd, kAh},
        DecodeCase{"KeyMissingFromTheTable", kZhangCode + CodeOfRow(kMissingRow) + kEnd,
                   std::nullopt},
        DecodeCase{"ValueOfTwoCharacters", CodeOfRow(kTwoCharactersRow) + kEnd, std::nullopt},
        DecodeCase{"ValueOfTwoAsciiBytes", CodeOfRow(kAsciiRow) + kEnd, std::nullopt},
        DecodeCase{"ValueOfOneByte", CodeOfRow(kOneByteRow) + kEnd, std::nullopt},
        DecodeCase{"OddByteCount", kZhangCode + "\xC0" + kEnd, std::nullopt},
        DecodeCase{"NoTerminatorWithinTwelveBytes",
                   kZhangCode + kYunCode + kZhangCode + kYunCode + kZhangCode + kYunCode + kEnd,
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DecodeSlotNames, ReadsTheChosenSlotsNineFieldsAndNothingBeyondTheData) {
    const CharTable table = DecodingTable();
    // The data ends at 8689, just where slot 3 would start.
    SaveData save = PatternSave(SlotEnd(2));
    for (int k = 0; k < kCharacterCount; ++k)
        save.replace(NameFieldOffset(2, k), 3, (k % 2 ? kYunCode : kZhangCode) + kEnd);
    // Field 4 of slot 2 holds `kZhang`, so a different name here tells the two slots apart.
    save.replace(NameFieldOffset(1, 4), 3, kYunCode + kEnd);

    const DecodedNames second = DecodeSlotNames(save, table, 2);
    for (int k = 0; k < kCharacterCount; ++k)
        EXPECT_EQ(second[std::size_t(k)], k % 2 ? kYun : kZhang) << k;
    const DecodedNames first = DecodeSlotNames(save, table, 1);
    EXPECT_EQ(first[4], kYun);
    EXPECT_EQ(first[3], std::nullopt);  // pattern bytes, no terminator
    for (const std::optional<std::string>& name : DecodeSlotNames(save, table, 3))
        EXPECT_EQ(name, std::nullopt);
}

}  // namespace
}  // namespace rosterpen
