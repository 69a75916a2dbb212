/*
 * Checks the table's row splitting, lookups, edits, index errors and file round trip on small
 * tables. The line-break cases run through the parameterised LineBreaks suite, where FromText
 * loads the text of a BreakCase and the rows are compared. The tests of names, values and indexes
 * hand rows to the constructor and so do not depend on the splitting. The save tests compare the
 * file's bytes, since a reload alone would not show which line break was written.
 */
#include "chartable/char_table.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/error.h"
#include "platform/session/whole_file.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

using chartable::CharTable;

namespace {

// "啊" and "阿" in code page 936.
const std::string kAh = "\xB0\xA1";
const std::string kA = "\xB0\xA2";
const std::string kZhang = "\xD5\xC5";

CharTable FromText(std::string_view text) {
    CharTable table;
    table.LoadFromText(text);
    return table;
}

struct BreakCase {
    const char* label;
    std::string text;
    std::vector<std::string> rows;
};

// GoogleTest finds this function by the argument's namespace and prints the label in its reports,
// where the raw GBK bytes of a case would be unreadable.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.label; }

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, SplitRowsAsTheFileFormatSays) {
    EXPECT_EQ(FromText(GetParam().text).Rows(), GetParam().rows);
}

// Namespace-scope strings of one source file are initialised in the order of their definitions, so
// these must stay below kAh and kA.
const std::string r0 = "C000=" + kAh;
const std::string r1 = "C001=" + kA;

// The NUL is added as std::string(1, '\0') because a literal holding one would be cut there on
// conversion to a string. That case keeps the lone \xB0 in front of the NUL; the rest of its row
// and the row C002 are gone.
INSTANTIATE_TEST_SUITE_P(
    CharTable, LineBreaks,
    ::testing::Values(BreakCase{"CrLf", r0 + "\r\n" + r1 + "\r\n", {r0, r1}},
                      BreakCase{"Lf", r0 + "\n" + r1 + "\n", {r0, r1}},
                      BreakCase{"Cr", r0 + "\r" + r1 + "\r", {r0, r1}},
                      BreakCase{"NoFinalBreak", r0 + "\r\n" + r1, {r0, r1}},
                      BreakCase{"EmptyLastLine", r0 + "\r\n" + r1 + "\r\n\r\n", {r0, r1, ""}},
                      BreakCase{"LfCrIsTwoBreaks", r0 + "\n\r" + r1, {r0, "", r1}},
                      BreakCase{"NulEndsTheText",
                                r0 + "\r\nC001=\xB0" + std::string(1, '\0') + "\xA2\r\nC002=x",
                                {r0, "C001=\xB0"}},
                      BreakCase{"Empty", "", {}}, BreakCase{"LoneBreak", "\r\n", {""}},
                      BreakCase{
                          "BytesBeforeTheFirstKey", "\xEF\xBB\xBF" + r0, {"\xEF\xBB\xBF" + r0}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CharTable, NamesAndValuesSplitAtTheFirstEqualsSignWithNothingTrimmed) {
    // Cut at the first "=", "C000==" has the name C000 and the value "=", and "C003=a=b" has the
    // value "a=b".
    const CharTable table({"C000==", "C001=" + kAh + " ", " C002=x", "no equals sign", "C003=a=b"});
    EXPECT_EQ(table.RowName(0), "C000");
    EXPECT_EQ(table.RowValue(0), "=");
    EXPECT_EQ(table.RowValue(1), kAh + " ");
    EXPECT_EQ(table.RowName(2), " C002");
    EXPECT_EQ(table.RowName(3), "");
    EXPECT_EQ(table.RowValue(3), "");
    EXPECT_EQ(table.RowValue(4), "a=b");
    EXPECT_EQ(table.RowValue(-1), "");
}

TEST(CharTable, IndexOfNameIgnoresAsciiCaseOnlyAndTakesTheFirstRow) {
    const CharTable table({"c0a5=1", " C0A6=2", "C0A7=3", "C0A7=4", "C0A8", "=5"});
    EXPECT_EQ(table.IndexOfName("C0A5"), 0);
    // The leading blank belongs to the name of row 1, so "C0A6" misses it and " c0a6" finds it.
    EXPECT_EQ(table.IndexOfName("C0A6"), -1);
    EXPECT_EQ(table.IndexOfName(" c0a6"), 1);
    EXPECT_EQ(table.IndexOfName("C0A7"), 2);
    EXPECT_EQ(table.IndexOfName("C0A8"), -1);  // a row without "=" is never found
    EXPECT_EQ(table.IndexOfName(""), 5);
    // Non-ASCII bytes compare as they stand.
    const CharTable wide({"\xC3\xA9=1"});
    // As UTF-8 these bytes are é and É. A lookup that folded case beyond ASCII would match them.
    EXPECT_EQ(wide.IndexOfName("\xC3\x89"), -1);
}

TEST(CharTable, IndexOfNameSeesValueWrites) {
    CharTable table({"C000=a", "nokey"});
    // This lookup builds the name index while no row has an empty name. The write below has to
    // drop it, or the second lookup would still answer -1.
    EXPECT_EQ(table.IndexOfName(""), -1);
    table.SetRowValue(1, "b");
    EXPECT_EQ(table.Row(1), "=b");
    EXPECT_EQ(table.IndexOfName(""), 1);
}

TEST(CharTable, WritingAValueKeepsTheKey) {
    CharTable table({"C000=" + kAh, "C001==x"});
    table.SetRowValue(0, kZhang);
    table.SetRowValue(1, kZhang);
    EXPECT_EQ(table.Row(0), "C000=" + kZhang);
    EXPECT_EQ(table.Row(1), "C001=" + kZhang);
}

TEST(CharTable, IndexesOutsideTheRowsFailWithTheListIndexText) {
    CharTable table({"C000=a", "C001=b"});
    // A user-facing error: the standard error box shows its text as it stands.
    const auto expectIndexError = [](auto&& call, const char* text) {
        try {
            call();
            // Reached only when the call threw nothing; an exception of another type leaves the
            // lambda and fails the test by itself.
            ADD_FAILURE() << "no error for " << text;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Text(), QString::fromLatin1(text));
        }
    };
    expectIndexError([&] { (void)table.Row(2); }, "List index out of bounds (2)");
    expectIndexError([&] { (void)table.RowName(-1); }, "List index out of bounds (-1)");
    expectIndexError([&] { (void)table.Row(-3); }, "List index out of bounds (-3)");
    expectIndexError([&] { (void)table.RowValue(5); }, "List index out of bounds (5)");
    expectIndexError([&] { table.SetRowValue(2, "x"); }, "List index out of bounds (2)");
    const CharTable empty;
    // On an empty table Count() - 1 is -1, which RowName refuses although RowValue accepts it.
    expectIndexError([&] { (void)empty.RowName(empty.Count() - 1); },
                     "List index out of bounds (-1)");
}

TEST(CharTable, SaveThenLoadGivesTheSameRowsAndEndsInCrLf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("ffff.tbl");
    // An empty row, blanks on both sides of a value and a row without "=" show that saving and
    // loading neither trim nor drop anything.
    const CharTable table({"C000=" + kAh, "", "C001= " + kA + " ", "x"});
    table.SaveToFile(path);
    const std::string bytes = platform::testing::ReadFixture(path);
    EXPECT_EQ(bytes, "C000=" + kAh + "\r\n\r\nC001= " + kA + " \r\nx\r\n");
    CharTable again;
    again.LoadFromFile(path);
    EXPECT_EQ(again.Rows(), table.Rows());
}

TEST(CharTable, SaveReplacesALongerFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ffff.tbl");
    // The save puts 8 bytes in place of 1000, so any "x" left over from the old file would show in
    // the comparison.
    platform::WriteWholeFile(path, std::string(1000, 'x'));
    CharTable({"C000=a"}).SaveToFile(path);
    EXPECT_EQ(platform::testing::ReadFixture(path), "C000=a\r\n");
}

TEST(CharTable, FileErrorsNameTheFullPathAndTheReason) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.tbl");
    CharTable table({"C000=a"});
    try {
        table.LoadFromFile(missing);
        FAIL() << "missing file loaded";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Cannot open file \"%1\". No such file or directory")
                      .arg(QDir::toNativeSeparators(missing)));
    }
    // The read throws before LoadFromText replaces the rows, so the table still holds the one it
    // was built with.
    EXPECT_EQ(table.Count(), 1);  // no row read, none lost

    const QString intoMissingFolder = dir.filePath("nofolder/ffff.tbl");
    try {
        table.SaveToFile(intoMissingFolder);
        FAIL() << "saved into a missing folder";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Cannot create file \"%1\". ")
                .arg(QDir::toNativeSeparators(intoMissingFolder))))
            << e.what();
    }
}

}  // namespace
