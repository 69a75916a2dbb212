/*
 * Checks the row assignment against small tables that differ from a fresh one in a few rows. Each
 * parameterised case builds a table and a set of live codes, runs the assignment once, and
 * compares either the error text and an unchanged table, or the area's values, the keys and each
 * name's codes. Positions in the cases count from the start of the name area and are shifted by
 * `kFirst` when rows and codes are built. A separate test fills an area exactly and runs the
 * assignment a second time on the result.
 */
#include "rosterpen/namerows/name_rows.h"

#include <gtest/gtest.h>

#include "platform/testing/fixture_files.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using chartable::CharTable;
using platform::testing::ErrorText;
using testing::CodeOfRow;
using testing::KeyOfRow;
using testing::kPlaceholder;
using testing::kSquare;
using testing::kWang;
using testing::kYun;
using testing::kZhang;

constexpr int kFirst = kNameAreaFirstRow;
// Six rows leave room to mix placeholder, live and filled rows while the expected area stays
// readable.
constexpr int kAreaRows = 6;
const std::string kZhao = "\xD5\xD4";  // 赵

// A row of the table by its place from the start of the name area, with its usual key.
struct Row {
    int at;
    std::string value;
    // The default reads `at`, so `at` has to stay declared before it. A case gives its own key to
    // make a malformed one or a duplicate.
    std::string key = KeyOfRow(kFirst + at);
};

// The cases fill these fields by position, so a new field belongs at the end and with a default,
// or every case has to change.
struct RowsCase {
    const char* label;
    std::vector<Row> rows;  // rows that differ from the fresh table's
    std::vector<int> live;  // name rows (from the area's start) whose codes are live
    NameTexts names;
    std::vector<std::string> area;        // the area's values afterwards
    std::vector<std::vector<int>> codes;  // each name's rows, from the area's start
    // With an error given, the test returns before it looks at `area` and `codes`, so such cases
    // leave both empty.
    const char16_t* error = u"";          // nothing changes when it is given
    int tableRows = kAreaRows;
};

// GoogleTest finds this overload by its name and prints the label when a case fails, in place of
// the raw bytes of the struct.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.label; }

class AssignNameRowsCase : public ::testing::TestWithParam<RowsCase> {};

TEST_P(AssignNameRowsCase, GivesEachCharacterOneRowAndKeepsLiveRows) {
    const RowsCase& c = GetParam();
    CharTable fresh = testing::NameTable(c.tableRows);
    std::vector<std::string> rows = fresh.Rows();
    // A row's text is its key, an equals sign and its value. Editing the text lets a case set up
    // keys that the assignment itself would refuse.
    for (const Row& row : c.rows) rows[std::size_t(kFirst + row.at)] = row.key + "=" + row.value;
    CharTable table(rows);
    LiveCodes live;
    // Uses the row's usual key, not one the case may have overridden.
    for (const int at : c.live) live.insert(CodeOfRow(kFirst + at));

    NameCodes codes;
    const QString error = ErrorText([&] { codes = AssignNameRows(table, c.names, live); });
    EXPECT_EQ(error, QString::fromUtf16(c.error));
    if (!error.isEmpty()) {
        // Comparing every row, not just the area, shows that a refusal leaves nothing half done.
        EXPECT_EQ(table.Rows(), rows);
        return;
    }
    std::vector<std::string> area;
    for (int r = kFirst; r < table.Count(); ++r) area.push_back(table.RowValue(r));
    EXPECT_EQ(area, c.area);
    // Only values may change. A changed key would alter what existing saves read through that row.
    for (int r = 0; r < table.Count(); ++r) EXPECT_EQ(table.RowName(r), CharTable(rows).RowName(r));
    for (std::size_t k = 0; k < codes.size(); ++k) {
        std::string expected;
        // A case lists rows only up to its last name of interest, and the names after that must
        // have empty codes.
        if (k < c.codes.size())
            for (const int at : c.codes[k]) expected += CodeOfRow(kFirst + at);
        EXPECT_EQ(codes[k], expected) << "name " << k;
    }
}

// The square is what an untouched name row holds, so it marks the rows that are still free in the
// expected areas.
const std::string S = kSquare;
// Rows with this value must come out unchanged, even when they stand before or between the rows
// that get filled.
const std::string P = kPlaceholder;

// The free-row count can be traced in the case that runs out: of six rows, 2 is a placeholder and
// 0, 1 and 3 are live, which leaves 4 and 5 for three characters. The table then has 2473 rows,
// the number in the message. In the case with live rows, row 2 holds a character but is not live,
// so it is overwritten. The duplicate-key case at row 1 fails although that row already holds its
// character, because reused rows are checked too.
INSTANTIATE_TEST_SUITE_P(
    Tables, AssignNameRowsCase,
    ::testing::Values(
        RowsCase{"AFreshTableFillsRowsInOrder",
                 {},
                 {},
                 {kZhang + kYun, "", kWang},
                 {kZhang, kYun, kWang, S, S, S},
                 {{0, 1}, {}, {2}}},
        RowsCase{"PlaceholdersArePassedOverTheFirstRowToo",
                 {{0, P}, {2, P}},
                 {},
                 {kZhang + kYun + kWang},
                 {P, kZhang, P, kYun, kWang, S},
                 {{1, 3, 4}}},
        RowsCase{"ACharacterThatOccursAgainKeepsItsOneRow",
                 {},
                 {},
                 {kZhang + kZhang, kYun + kZhang},
                 {kZhang, kYun, S, S, S, S},
                 {{0, 0}, {1, 0}}},
        RowsCase{"TheLowestRowHoldingACharacterServesIt",
                 {{3, kYun}, {5, kYun}},
                 {},
                 {kZhang + kYun},
                 {kZhang, S, S, kYun, S, kYun},
                 {{0, 3}}},
        RowsCase{"LiveRowsKeepTheirCharacters",
                 {{0, kWang}, {1, kZhao}, {2, kWang}},
                 {0, 1},
                 {kZhang, kYun},
                 {kWang, kZhao, kZhang, kYun, S, S},
                 {{2}, {3}}},
        RowsCase{"ALiveRowHoldingTheCharacterIsShared",
                 {{1, kYun}},
                 {1},
                 {kYun + kZhang},
                 {kZhang, kYun, S, S, S, S},
                 {{1, 0}}},
        RowsCase{"AMalformedKeyOnARowNotUsedIsLeftAlone",
                 {{3, S, "c0a1"}},
                 {},
                 {kZhang},
                 {kZhang, S, S, S, S, S},
                 {{0}}},
        RowsCase{"RunningOutStopsWithTheCounts",
                 {{2, P}},
                 {0, 1, 3},
                 {kZhang + kYun + kWang},
                 {},
                 {},
                 u"List index out of bounds (2473). The name-character area has 2 free rows; "
                 u"the names need 3. Nothing was changed"},
        RowsCase{"NoNameArea",
                 {},
                 {},
                 {"", kZhang},
                 {},
                 {},
                 u"List index out of bounds (2467). The name-character area has 0 free rows; the "
                 u"names need 1. Nothing was changed",
                 0},
        RowsCase{"ALowerCaseKey",
                 {{0, S, "c0a1"}},
                 {},
                 {kZhang},
                 {},
                 {},
                 u"Line 2468 of the character table (\"c0a1=□\") has no key of four upper-case "
                 u"hexadecimal digits, so it cannot give a name its code. Nothing was changed"},
        RowsCase{"AKeyWithLettersBeyondF",
                 {{0, S, "CDGG"}},
                 {},
                 {kZhang},
                 {},
                 {},
                 u"Line 2468 of the character table (\"CDGG=□\") has no key of four upper-case "
                 u"hexadecimal digits, so it cannot give a name its code. Nothing was changed"},
        RowsCase{"AKeyOfAnotherRow",
                 {{1, kYun, KeyOfRow(kFirst + 4)}},
                 {},
                 {kYun},
                 {},
                 {},
                 u"Lines 2469 and 2472 of the character table have the same key CCA7, so a name "
                 u"with that code would not read as one character. Nothing was changed"},
        RowsCase{"AKeyOfARowBelowTheArea",
                 {{0, S, KeyOfRow(5)}},
                 {},
                 {kZhang},
                 {},
                 {},
                 u"Lines 6 and 2468 of the character table have the same key C005, so a name "
                 u"with that code would not read as one character. Nothing was changed"}),
    [](const auto& info) { return std::string(info.param.label); });

// Nine names of five characters need 45 rows, exactly what the table offers, so a single wasted
// row would make the first call throw.
TEST(AssignNameRows, NineNamesOfFiveCharactersFillFortyFiveRowsAndAgainGiveTheSameCodes) {
    NameTexts names;
    std::vector<std::string> expected;
    for (int k = 0; k < kCharacterCount; ++k) {
        for (int i = 0; i < kMaxNameCharacters; ++i) {
            // Lead bytes B0 to B8 with second bytes A1 to A5 give 45 different double-byte
            // characters, so no two names share a row.
            const std::string character{char(0xB0 + k), char(0xA1 + i)};
            names[std::size_t(k)] += character;
            expected.push_back(character);
        }
    }
    CharTable table = testing::NameTable(45);
    const NameCodes codes = AssignNameRows(table, names, {});
    for (int r = 0; r < 45; ++r) EXPECT_EQ(table.RowValue(kFirst + r), expected[std::size_t(r)]);

    // Once they hold the characters, the rows serve them again, also with all of them live.
    LiveCodes live;
    // With each area row live there is no free row left, so the second call succeeds only if it
    // finds every character in place.
    for (int r = 0; r < 45; ++r) live.insert(CodeOfRow(kFirst + r));
    const std::vector<std::string> once = table.Rows();
    EXPECT_EQ(AssignNameRows(table, names, live), codes);
    EXPECT_EQ(table.Rows(), once);
}

}  // namespace
}  // namespace rosterpen
