#include "rosterpen/namerows/name_rows.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using chartable::CharTable;
using testing::KeyOfRow;
using testing::kPlaceholder;
using testing::kSquare;
using testing::kWang;
using testing::kYun;
using testing::kZhang;
using testing::NameTable;

constexpr int kFirst = kNameAreaFirstRow;

// The values of rows first .. first + count - 1.
std::vector<std::string> Values(const CharTable& table, int first, int count) {
    std::vector<std::string> values;
    for (int r = first; r < first + count; ++r) values.push_back(table.ValueFromIndex(r));
    return values;
}

// Expects `AssignNameRows` to stop with the index error for this index.
void ExpectIndexError(CharTable& table, const NameTexts& names, int index) {
    try {
        AssignNameRows(table, names);
        ADD_FAILURE() << "no index error";
    } catch (const chartable::ListIndexError& e) {
        EXPECT_STREQ(e.what(),
                     ("List index out of bounds (" + std::to_string(index) + ")").c_str());
    }
}

TEST(AssignNameRows, TakesTheFirstRowWhateverItHoldsAndPassesOverPlaceholderRowsOnly) {
    CharTable table = NameTable(10);
    for (const int r : {kFirst, kFirst + 1, kFirst + 2, kFirst + 5})
        table.SetValueFromIndex(r, kPlaceholder);
    table.SetValueFromIndex(kFirst + 6, kPlaceholder + " ");  // not a placeholder row
    AssignNameRows(table, {kZhang + kYun + kWang, kYun + kYun});
    EXPECT_EQ(Values(table, kFirst, 9),
              (std::vector<std::string>{kZhang, kPlaceholder, kPlaceholder, kYun, kWang,
                                        kPlaceholder, kYun, kYun, kSquare}));
    for (int r = kFirst; r < table.Count(); ++r) EXPECT_EQ(table.Names(r), KeyOfRow(r));
}

TEST(AssignNameRows, NineNamesOfFiveCharactersFillFortyFiveRowsInOrder) {
    NameTexts names;
    std::vector<std::string> expected;
    for (int k = 0; k < kCharacterCount; ++k) {
        for (int i = 0; i < kMaxNamePairs; ++i) {
            const std::string character{char(0xB0 + k), char(0xA1 + i)};
            names[std::size_t(k)] += character;
            expected.push_back(character);
        }
    }
    expected.push_back(kSquare);
    CharTable table = NameTable(46);
    AssignNameRows(table, names);
    EXPECT_EQ(Values(table, kFirst, 46), expected);

    // Running again after an error gives the same rows.
    const std::vector<std::string> once = table.Rows();
    AssignNameRows(table, names);
    EXPECT_EQ(table.Rows(), once);
}

TEST(AssignNameRows, EmptyNamesChangeNoRowAndNeedNoNameArea) {
    for (const int nameRows : {0, 3}) {
        CharTable table = NameTable(nameRows);
        const std::vector<std::string> before = table.Rows();
        AssignNameRows(table, NameTexts{});
        EXPECT_EQ(table.Rows(), before);
    }
}

TEST(AssignNameRows, AnOddLastByteTakesARowAsThePaddedPair) {
    CharTable table = NameTable(3);
    AssignNameRows(table, {"", kZhang + "a"});
    EXPECT_EQ(Values(table, kFirst, 3), (std::vector<std::string>{kZhang, "a ", kSquare}));
}

TEST(AssignNameRows, StopsWithTheIndexErrorWhenTheRowsRunOut) {
    // The advance behind the last pair must find a row that is not a placeholder row.
    CharTable exact = NameTable(45);
    NameTexts full;
    full.fill(std::string(kMaxNameBytes, 'x'));
    ExpectIndexError(exact, full, kFirst + 45);
    EXPECT_EQ(exact.ValueFromIndex(kFirst + 44), "xx");  // every pair was written first

    CharTable placeholders = NameTable(4);
    for (int r = kFirst + 1; r < kFirst + 4; ++r) placeholders.SetValueFromIndex(r, kPlaceholder);
    ExpectIndexError(placeholders, {kZhang}, kFirst + 4);
    EXPECT_EQ(placeholders.ValueFromIndex(kFirst), kZhang);

    CharTable noArea = NameTable(0);
    const std::vector<std::string> before = noArea.Rows();
    ExpectIndexError(noArea, {"", "", kZhang}, kFirst);
    EXPECT_EQ(noArea.Rows(), before);
}

TEST(AssignNameRows, RefusesANameTheTableCannotHoldBeforeChangingAnyRow) {
    CharTable table = NameTable(5);
    const std::vector<std::string> before = table.Rows();
    EXPECT_THROW(AssignNameRows(table, {kZhang, "a\r\n"}), platform::Error);
    EXPECT_EQ(table.Rows(), before);
}

}  // namespace
}  // namespace rosterpen
