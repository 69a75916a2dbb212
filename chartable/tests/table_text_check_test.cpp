/*
 * Checks which fault is found in a table's text, what the user is told, and that a faulty file
 * leaves a loaded table as it was. The first tests call FindTableTextFault and Text directly on
 * strings in memory. The last ones go through CharTable::LoadFromFile, where an oversized file is
 * refused by the reading and a zero byte or a wrong encoding by the check that follows it.
 */
#include "chartable/table_text_check.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include "chartable/char_table.h"
#include "platform/full_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

namespace {

using chartable::FindTableTextFault;
using chartable::kMaxTableBytes;
using Kind = chartable::TableTextFault::Kind;

// Not valid UTF-8: C4 opens a two-byte sequence, but E3 cannot continue one. That is why GBK rows
// pass the check.
const std::string kGbkNiHao = "\xC4\xE3\xBA\xC3";           // 你好 in GBK
const std::string kUtf8NiHao = "\xE4\xBD\xA0\xE5\xA5\xBD";  // 你好 in UTF-8

TEST(TableTextFault, FindsTheFirstFaultOfATableText) {
    // The UTF-16 case without a mark has 12 bytes, with five zeros at odd offsets and none at even
    // ones; 2 * 5 is at least the 6 pairs, so it counts as UTF-16. The zero-byte cases hold a
    // single zero, too few for that. In "a\nb\rc\n\r" each of the four breaks counts, giving row
    // 4, as LF CR is two breaks.
    const struct {
        const char* label;
        std::string text;
        std::optional<Kind> kind;
        // Compared for zero-byte faults only; the other cases leave it at 0.
        std::int64_t row;
    } cases[] = {
        {"GBK rows", "C000=" + kGbkNiHao + "\r\nC001=a\r\n", std::nullopt, 0},
        {"ASCII only, which is also valid UTF-8", "C000=a\r\nC001=b", std::nullopt, 0},
        {"empty", "", std::nullopt, 0},
        {"UTF-8 rows", "C000=" + kUtf8NiHao + "\r\nC001=a\r\n", Kind::Utf8, 0},
        {"zero in the first row", std::string("C000=a\0b", 8), Kind::ZeroByte, 0},
        {"zero after CR LF breaks", "C000=a\r\nC001=b\r\nC0" + std::string(1, '\0'), Kind::ZeroByte,
         2},
        {"zero after LF and lone CR breaks", "a\nb\rc\n\r" + std::string(1, '\0'), Kind::ZeroByte,
         4},
        {"zero right after a CR of a CR LF", "a\r" + std::string(1, '\0') + "\n", Kind::ZeroByte,
         1},
        {"UTF-16 with a byte-order mark",
         "\xFF\xFE"
         "C000=a",
         Kind::Utf16, 0},
        {"UTF-16 without one",
         std::string("C\0"
                     "0\0"
                     "0\0"
                     "0\0"
                     "=\0"
                     "\x4A\x55",
                     12),
         Kind::Utf16, 0},
        // A zero byte is named before the encoding: it is the one that loses rows.
        {"zero in a UTF-8 table", kUtf8NiHao + "\n" + std::string(1, '\0'), Kind::ZeroByte, 1},
    };
    for (const auto& c : cases) {
        const std::optional<chartable::TableTextFault> fault = FindTableTextFault(c.text);
        // Ends the test on a mismatch, so that *c.kind below is read only when it holds a value.
        ASSERT_EQ(fault.has_value(), c.kind.has_value()) << c.label;
        if (!fault) continue;
        EXPECT_EQ(fault->kind, *c.kind) << c.label;
        if (fault->kind == Kind::ZeroByte) {
            EXPECT_EQ(fault->row, c.row) << c.label;
        }
    }
}

TEST(TableTextFault, RefusesATextAboveTheBoundWithItsSize) {
    // Exactly the largest size still passes. Plain "x" bytes are ASCII without zeros, so no other
    // fault can step in, and one byte more is enough for TooLarge.
    std::string text(size_t(kMaxTableBytes), 'x');
    EXPECT_FALSE(FindTableTextFault(text).has_value());
    text.push_back('x');
    const auto fault = FindTableTextFault(text);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->kind, Kind::TooLarge);
    EXPECT_EQ(fault->size, kMaxTableBytes + 1);
    // The message must give the actual size, not just the limit.
    EXPECT_TRUE(fault->Text("ffff.tbl").contains(QString::number(kMaxTableBytes + 1)));
}

TEST(TableTextFault, TextsNameTheFileAndWhatToDo) {
    const QString file = platform::FullPath("ffff.tbl");
    const chartable::TableTextFault zero{Kind::ZeroByte, 7, 0};
    EXPECT_EQ(zero.Text("ffff.tbl"),
              QStringLiteral("The table \"%1\" holds a zero byte in row 7 (line 8); every row "
                             "behind it would be lost. Remove the zero byte and try again.")
                  .arg(file));
    const QString utf8 = chartable::TableTextFault{Kind::Utf8, 0, 0}.Text("ffff.tbl");
    EXPECT_TRUE(utf8.startsWith(QStringLiteral("The table \"%1\" is saved as UTF-8").arg(file)))
        << utf8.toStdString();
    EXPECT_TRUE(utf8.contains(QStringLiteral("Save it as GBK")));
}

// Loading refuses each fault before a row changes, naming the file.
TEST(TableTextFault, LoadingAFileRefusesEachFaultAndKeepsTheRows) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ffff.tbl");
    const struct {
        const char* label;
        std::string bytes;
        // A piece of the message that tells the faults apart. The zero byte lies in the second
        // row, which is row 1.
        const char* said;
    } cases[] = {
        {"zero byte", "C000=a\r\nC001=" + std::string(1, '\0') + "\r\nC002=c\r\n", "in row 1"},
        {"UTF-8", "C000=" + kUtf8NiHao + "\r\n", "saved as UTF-8"},
    };
    for (const auto& c : cases) {
        platform::testing::WriteFixture(path, c.bytes);
        // A new table for each case, so that rows changed by one fault could not affect the next.
        chartable::CharTable table({"C000=kept"});
        const QString error = platform::testing::ErrorText([&] { table.LoadFromFile(path); });
        EXPECT_TRUE(error.contains(platform::FullPath(path))) << c.label << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.said))) << c.label << error.toStdString();
        // The row survives because LoadFromFile runs CheckTableText before LoadFromText, and the
        // throw skips the replacement.
        EXPECT_EQ(table.Rows(), std::vector<std::string>{"C000=kept"}) << c.label;
    }
}

TEST(TableTextFault, LoadingAFileAboveTheBoundNamesItsSizeWithoutReadingIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ffff.tbl");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte above the limit that LoadFromFile hands to ReadWholeFile.
    ASSERT_TRUE(file.resize(kMaxTableBytes + 1));  // sparse: no bytes written
    // Closed before the load, so that the path is opened again with no writer still holding it.
    file.close();
    chartable::CharTable table;
    const QString error = platform::testing::ErrorText([&] { table.LoadFromFile(path); });
    // "Cannot open file" shows that ReadWholeFile refused the size; the TooLarge text of the later
    // check starts with "The table" instead.
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(platform::FullPath(path))))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QString::number(kMaxTableBytes + 1))) << error.toStdString();
}

}  // namespace
