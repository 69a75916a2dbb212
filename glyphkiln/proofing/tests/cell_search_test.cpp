// The find box's queries against a small table.
#include "glyphkiln/proofing/cell_search.h"

#include <gtest/gtest.h>

#include "chartable/char_table.h"
#include "platform/testing/qt_printers.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

struct SearchCase {
    const char* name;
    QString query;
    std::vector<std::string> keys;  // the cells found, the one shown first
    QString description;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class FindCellsOf : public ::testing::TestWithParam<SearchCase> {};

// 啊 stands alone at C001 and C003 and with 阿 at C002; the keys D000 and B000 lie beyond and
// below the sheets.
TEST_P(FindCellsOf, TheQuery) {
    const chartable::CharTable table({"C000=\xB0\xA2", "C001=\xB0\xA1", "C002=\xB0\xA1\xB0\xA2",
                                      "C003=\xB0\xA1", "D000=\xB0\xA1", "C00A=\xB0\xA3",
                                      "B000=\xB0\xA1"});
    const CellSearch search = FindCells(GetParam().query, table);
    EXPECT_EQ(search.keys, GetParam().keys);
    EXPECT_EQ(search.description, GetParam().description);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, FindCellsOf,
    ::testing::Values(
        // The first row holding the character alone comes first, as render --text takes it;
        // a row below the sheets is named but has no cell to show.
        SearchCase{"Character",
                   u"啊"_s,
                   {"C001", "C002", "C003"},
                   u"\"啊\" (U+554A) stands in 5 row(s): C001 (line 2), C002 (line 3), C003 (line "
                   u"4), D000 (line 5), B000 (line 7)"_s},
        SearchCase{"CharacterInALongerQuery",
                   u" 阿啊 "_s,
                   {"C000", "C002"},
                   u"\"阿\" (U+963F) stands in 2 row(s): C000 (line 1), C002 (line 3)"_s},
        SearchCase{"CodePoint",
                   u"U+963f"_s,
                   {"C000", "C002"},
                   u"\"阿\" (U+963F) stands in 2 row(s): C000 (line 1), C002 (line 3)"_s},
        SearchCase{"KeyInLowerCase", u"c003"_s, {"C003"}, u"C003: \"啊\" U+554A, line 4"_s},
        SearchCase{"KeyWithoutRow", u"C0BF"_s, {"C0BF"}, u"C0BF: no row of the table"_s},
        SearchCase{"SkipSlotKey", u"C00A"_s, {}, u"C00A: \"埃\" U+57C3, line 6; it has no cell"_s},
        // Four digits are a key even below the sheets' codes or beyond a lead's trail bytes; the
        // row of such a key is named, and that it has no cell.
        SearchCase{
            "DigitsBelowTheKeys", u"1234"_s, {}, u"1234: no row of the table; it has no cell"_s},
        SearchCase{
            "KeyBeyondTheTrails", u"C0C0"_s, {}, u"C0C0: no row of the table; it has no cell"_s},
        SearchCase{"KeyBelowTheSheetsWithARow",
                   u"b000"_s,
                   {},
                   u"B000: \"啊\" U+554A, line 7; it has no cell"_s},
        // A word is its first character.
        SearchCase{"Word", u"zzzz"_s, {}, u"No row of the table holds \"z\" (U+007A)"_s},
        // What is no character finds nothing and says so, instead of answering for "U".
        SearchCase{"CodePointBeyondUnicode",
                   u"U+110000"_s,
                   {},
                   u"U+110000 is no character: code points run from U+0001 to U+10FFFF, the "
                   u"surrogates D800 to DFFF aside"_s},
        SearchCase{"CodePointOfASurrogate",
                   u"u+dc00"_s,
                   {},
                   u"U+DC00 is no character: code points run from U+0001 to U+10FFFF, the "
                   u"surrogates D800 to DFFF aside"_s},
        SearchCase{"CodePointZero",
                   u"U+0"_s,
                   {},
                   u"U+0 is no character: code points run from U+0001 to U+10FFFF, the "
                   u"surrogates D800 to DFFF aside"_s},
        SearchCase{"CodePointOfTooManyDigits",
                   u"U+1000000000000000000"_s,
                   {},
                   u"U+1000000000000000000 is no character: code points run from U+0001 to "
                   u"U+10FFFF, the surrogates D800 to DFFF aside"_s},
        SearchCase{"LoneHighSurrogate",
                   QString(QChar(0xD83D)),
                   {},
                   u"The text starts with half of a surrogate pair (U+D83D), which is no "
                   u"character"_s},
        SearchCase{"HighSurrogateBeforeALetter",
                   QString(QChar(0xD83D)) + u"啊"_s,
                   {},
                   u"The text starts with half of a surrogate pair (U+D83D), which is no "
                   u"character"_s},
        SearchCase{"LoneLowSurrogate",
                   QString(QChar(0xDE00)) + u"啊"_s,
                   {},
                   u"The text starts with half of a surrogate pair (U+DE00), which is no "
                   u"character"_s},
        SearchCase{"NotInGbk", u"😀"_s, {}, u"No row of the table holds \"😀\" (U+1F600)"_s},
        SearchCase{"Blank", u"  "_s, {}, QString()}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

}  // namespace
}  // namespace glyphkiln
