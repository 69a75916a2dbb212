/*
 * Checks the generated sample table in two passes: first the row keys against the code walk, then
 * the values, sorted into level-1 hanzi, placeholders and special characters. The walk's bounds
 * are written out here as literals, so a change to the shared constants can't shift both sides
 * together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "platform/gbk.h"
#include "platform/testing/fixture_files.h"

namespace {

constexpr int kNameAreaFirstRow = 2467;
const std::string kPlaceholder = "\xA1\xF6";  // ■

bool IsLevelOneHanzi(const std::string& value) {
    if (value.size() != 2) return false;
    // Plain char may be signed, which would make these bytes negative and fail every range check.
    const int lead = std::uint8_t(value[0]), trail = std::uint8_t(value[1]);
    return lead >= 0xB0 && lead <= 0xD7 && trail >= 0xA1 && trail <= (lead == 0xD7 ? 0xF9 : 0xFE);
}

TEST(SampleTable, HoldsEveryCodeButTheSkipSlotsWithHanziInOrderAndTheSpecialCharacters) {
    const std::string text = platform::testing::ReadFixture(QStringLiteral(SAMPLE_TABLE_PATH));
    chartable::CharTable table;
    table.LoadFromText(text);
    // 16 lead bytes times 192 trails less 9 skip slots: 16 * 183 = 2928.
    ASSERT_EQ(table.Count(), 2928);
    EXPECT_EQ(table.SaveToText(), text) << "CR LF after every row";

    int row = 0;
    for (int lead = 0xC0; lead <= 0xCF; ++lead) {
        for (int trail = 0; trail <= 0xBF; ++trail) {
            if (trail % 21 == 10) continue;  // the skip slots
            EXPECT_EQ(table.RowName(row++), glyphkiln::CodeKey(lead, trail));
        }
    }

    std::string lastHanzi;
    std::multiset<std::string> special;
    std::vector<int> placeholders;
    for (int i = 0; i < table.Count(); ++i) {
        const std::string value = table.RowValue(i);
        if (IsLevelOneHanzi(value)) {
            // Strings compare as unsigned bytes, so this is code order; being strict, it also
            // rules out a repeated hanzi.
            EXPECT_GT(value, lastHanzi) << "row " << i;
            lastHanzi = value;
        } else if (value == kPlaceholder) {
            placeholders.push_back(i);
        } else {
            special.insert(value);
        }
    }
    EXPECT_EQ(table.RowValue(0), "\xB0\xA1");  // 啊, the first level-1 hanzi
    std::multiset<std::string> expected;
    for (QChar c : QStringLiteral("，。！？…—、‘’（）：《》『』“”·窳圉"))
        expected.insert(platform::Gbk(QString(c)));
    EXPECT_EQ(special, expected);
    // front() below needs at least one element; rows were collected in ascending order, so it is
    // the lowest.
    ASSERT_FALSE(placeholders.empty());
    EXPECT_GE(placeholders.front(), kNameAreaFirstRow);
    EXPECT_NE(std::adjacent_find(placeholders.begin(), placeholders.end(),
                                 [](int a, int b) { return b == a + 1; }),
              placeholders.end())
        << "a run of placeholder rows";
}

}  // namespace
