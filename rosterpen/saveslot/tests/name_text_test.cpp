#include "rosterpen/saveslot/name_text.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using testing::kYun;
using testing::kZhang;

TEST(NamePairCount, IsHalfTheLengthWithAHalfGoingToTheEvenNeighbour) {
    constexpr int kExpected[] = {0, 0, 1, 2, 2, 2, 3, 4, 4, 4, 5, 6, 6, 6, 7, 8, 8};
    for (std::size_t length = 0; length < std::size(kExpected); ++length)
        EXPECT_EQ(NamePairCount(length), kExpected[length]) << "byte length " << length;
}

struct PairCase {
    const char* label;
    std::string text;
    std::vector<std::string> pairs;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.label; }

class NamePairsCut : public ::testing::TestWithParam<PairCase> {};

TEST_P(NamePairsCut, ByBytePosition) { EXPECT_EQ(NamePairs(GetParam().text), GetParam().pairs); }

INSTANTIATE_TEST_SUITE_P(
    NamePairs, NamePairsCut,
    ::testing::Values(PairCase{"Empty", "", {}}, PairCase{"OneByteIsNoPair", "a", {}},
                      PairCase{"TwoChineseCharacters", kZhang + kYun, {kZhang, kYun}},
                      // A one-byte last pair is completed with a blank, never with a NUL.
                      PairCase{"ThreeBytesPadTheLastPair", kZhang + "a", {kZhang, "a "}},
                      PairCase{"FiveBytesDropTheLastByte", kZhang + kYun + "a", {kZhang, kYun}},
                      PairCase{"PairsStraddleCharacters",
                               "a" + kZhang + "b",
                               {"a\xD5",
                                "\xC5"
                                "b"}},
                      PairCase{"FifteenBytesGiveEightPairs",
                               "abcdefghijklmno",
                               {"ab", "cd", "ef", "gh", "ij", "kl", "mn", "o "}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CheckNameText, RefusesOverlongNamesAndBytesThatBreakATableRow) {
    EXPECT_NO_THROW(CheckNameText(std::string(kMaxNameBytes, 'a')));
    EXPECT_THROW(CheckNameText(std::string(kMaxNameBytes + 1, 'a')), platform::Error);
    for (const std::string& bad : {std::string("a\0", 2), std::string("a\r"), std::string("\na")})
        EXPECT_THROW(CheckNameText(bad), platform::Error);
}

}  // namespace
}  // namespace rosterpen
