// The script check on texts in memory: encodings, places, markup, the table's rows.
#include "glyphkiln/proofing/script_check.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include "chartable/char_table.h"
#include "chartable/name_area.h"
#include "glyphkiln/proofing/table_check.h"
#include "glyphkiln/sheets/code_walk.h"
#include "platform/gbk.h"
#include "platform/testing/qt_printers.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

// The bytes of a text in one of the encodings, its byte-order mark first where it has one.
std::string Bytes(const QString& text, ScriptEncoding encoding) {
    switch (encoding) {
        // The bytes carry no mark here, so the encoding has to be found from the bytes alone.
        case ScriptEncoding::Utf8:
            return text.toUtf8().toStdString();
        case ScriptEncoding::Utf8WithBom:
            return "\xEF\xBB\xBF" + text.toUtf8().toStdString();
        case ScriptEncoding::Utf16LE:
        case ScriptEncoding::Utf16BE: {
            // The flag makes the encoder put the byte-order mark before the first character.
            // Without it the text would start with plain UTF-16 units, which the check refuses for
            // their zero bytes, as the case Utf16WithoutAByteOrderMark shows.
            QStringEncoder encoder(encoding == ScriptEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                       : QStringConverter::Utf16BE,
                                   QStringConverter::Flag::WriteBom);
            // The encoding happens when the encoder's result is turned into a QByteArray. The
            // conversion to std::string goes by size, so the zero bytes of UTF-16 text stay in.
            return QByteArray(encoder.encode(text)).toStdString();
        }
        // GBK text has no mark either. The text must consist of characters GBK can write, or the
        // bytes would not stand for the same text as in the other encodings.
        case ScriptEncoding::Gbk:
            return platform::Gbk(text);
    }
    // Each case above returns, so only a value without a case gets here.
    return {};
}

// A table of drawn rows C000, C001, ... holding these characters, in order.
chartable::CharTable TableOf(const QString& characters) {
    std::vector<std::string> rows;
    // The trail runs on within the single lead C0, so the characters must fit that lead's cells.
    int trail = 0;
    // The loop takes one UTF-16 unit at a time, so a character beyond the first plane would be
    // split into two halves and give two useless rows.
    for (const QChar character : characters) {
        // A row in a skip slot is not drawn and would hold no character for the check. C00A is
        // such a slot, so a row that would fall there gets C00B. One step is enough only where no
        // two skip slots adjoin.
        if (IsSkipSlot(trail)) ++trail;
        rows.push_back(CodeKey(0xC0, trail++) + '=' + platform::Gbk(QString(character)));
    }
    return chartable::CharTable(rows);
}

// Line() groups the keys when there are more than eight, so a test that needs each key of a long
// list has to look at the finding's keys instead.
QStringList Lines(const std::vector<Finding>& findings) {
    QStringList lines;
    for (const Finding& finding : findings) lines.append(finding.Line());
    return lines;
}

// The files go into one ScriptCheck in the order given and are reported together, so uses add up
// across files. The report names unused rows by their index, so ScriptFindings must be given a
// table with the same rows as the one checked here.
ScriptReport Check(const chartable::CharTable& table, const std::vector<std::string>& files,
                   std::vector<QRegularExpression> ignore = {}) {
    ScriptCheck check(table, std::move(ignore));
    // The names count from 1: files[0] is reported as "s1.txt", files[1] as "s2.txt".
    for (std::size_t k = 0; k < files.size(); ++k) check.AddFile(u"s%1.txt"_s.arg(k + 1), files[k]);
    return check.Report();
}

// As a table these are the rows C000 to C004. A text that uses all five leaves no row unused and
// so brings no note about unused rows.
const QString kTableChars = u"啊阿埃，。"_s;

// --- encodings -------------------------------------------------------------------------------

class ScriptEncodings : public ::testing::TestWithParam<ScriptEncoding> {};

// The same text in every encoding: found as that encoding, with the same places. Columns count
// characters: the tab and each Chinese character one, a character beyond the first plane one.
TEST_P(ScriptEncodings, GiveTheSamePlacesInEachEncoding) {
    const ScriptEncoding encoding = GetParam();
    // 鑫 is the one character without a row, at 1:2 and again at 2:4, where the two tabs and 阿 come
    // before it. 埃 is missing from the text, which leaves its row C002 unused.
    const QString text = u"啊鑫，Cloud\r\n\t阿\t鑫。\n"_s;
    const ScriptReport report = Check(TableOf(kTableChars), {Bytes(text, encoding)});
    // This stops the test before encodings[0] is read from an empty list.
    ASSERT_EQ(report.encodings.size(), 1u);
    EXPECT_EQ(report.encodings[0], encoding);
    EXPECT_EQ(Lines(ScriptFindings(report, TableOf(kTableChars), u"ffff.tbl"_s)),
              QStringList({u"s1.txt:1:2: error: 鑫 (U+946B) has no row in ffff.tbl; used 2 times "
                           u"in this file"_s,
                           u"C002: note: rows before the name-character area whose characters no "
                           u"script uses: 1; they can take new characters"_s}));
    // The CR LF pair is one line break, and the break at the very end starts no third line.
    EXPECT_EQ(report.lines, 2);
    // The five are 啊, 鑫, the comma, 阿 and the full stop. The letters of "Cloud", the tabs and the
    // line breaks are left out, and the second 鑫 adds nothing.
    EXPECT_EQ(report.distinctCharacters, 5);
    EXPECT_EQ(ScriptCountLine(report),
              u"Script files: 1 (%1: 1), lines: 2, distinct characters: 5, missing: 1, rows "
              u"unused: 1"_s.arg(EncodingName(encoding)));
}

INSTANTIATE_TEST_SUITE_P(All, ScriptEncodings,
                         ::testing::Values(ScriptEncoding::Utf8, ScriptEncoding::Utf8WithBom,
                                           ScriptEncoding::Utf16LE, ScriptEncoding::Utf16BE,
                                           ScriptEncoding::Gbk),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique. "UTF-8" therefore becomes "UTF8",
                             // and the ending "Bom" keeps the form with a mark apart from it.
                             return EncodingName(info.param)
                                 .remove(u'-')
                                 .replace(u" with BOM"_s, u"Bom"_s)
                                 .toStdString();
                         });

// --- findings --------------------------------------------------------------------------------

struct FindingsCase {
    const char* name;
    // These are raw bytes rather than QStrings, so that a case can hold broken or cut sequences.
    std::vector<std::string> files;
    // The whole list is compared, so an extra finding fails the case as a missing one does. Byte
    // offsets in the texts count from 0 at the file's first byte, its mark included: FF FE, 啊 and
    // a line feed in UTF-16LE take 6 bytes, so the odd byte after them is at offset 6.
    QStringList lines;  // every finding's line, in order
    // The default lets a case without markup leave the patterns out.
    std::vector<QString> ignore = {};
};

// GoogleTest calls this for the parameter of a failed case. Without it the struct would be printed
// as a dump of its bytes.
void PrintTo(const FindingsCase& c, std::ostream* os) { *os << c.name; }

class ScriptFindingsOf : public ::testing::TestWithParam<FindingsCase> {};

// Each case's findings against the table 啊阿埃，。 (C000 to C004).
TEST_P(ScriptFindingsOf, TheLinesInFileAndLineOrder) {
    const FindingsCase& c = GetParam();
    std::vector<QRegularExpression> ignore;
    for (const QString& pattern : c.ignore)
        ignore.emplace_back(pattern, QRegularExpression::MultilineOption);
    const chartable::CharTable table = TableOf(kTableChars);
    EXPECT_EQ(Lines(ScriptFindings(Check(table, c.files, ignore), table, u"ffff.tbl"_s)), c.lines);
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

const QString kUnusedAll =
    u"C000 C001 C002 C003 C004: note: rows before the name-character area whose characters no "
    u"script uses: 5; "
    u"they can take new characters"_s;
const QString kUnread =
    u"rows: note: the rows no script uses are not listed: of the script files, 1 could not be "
    u"read"_s;

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptFindingsOf,
    ::testing::Values(
        FindingsCase{"MissingInTwoFilesOnceWithItsUses",
                     {Utf8(u"啊阿埃，。\n\n  鑫\n"_s), Utf8(u"鑫鑫\n"_s)},
                     {u"s1.txt:3:3: error: 鑫 (U+946B) has no row in ffff.tbl; used 3 times, in "
                      u"2 files"_s}},
        FindingsCase{"SortedByFileThenLine",
                     {Utf8(u"啊阿埃，。\n鑫\n淼"_s), Utf8(u"森\n鑫"_s)},
                     {u"s1.txt:2:1: error: 鑫 (U+946B) has no row in ffff.tbl; used 2 times, in 2 "
                      u"files"_s,
                      u"s1.txt:3:1: error: 淼 (U+6DFC) has no row in ffff.tbl"_s,
                      u"s2.txt:1:1: error: 森 (U+68EE) has no row in ffff.tbl"_s}},
        FindingsCase{"WithoutGbkCodeAfterAPairOfSurrogates",
                     {Utf8(u"啊阿埃，。𠀀₩\n"_s)},
                     {u"s1.txt:1:6: error: 𠀀 (U+20000) has no GBK code, so no row of ffff.tbl can "
                      u"hold it"_s,
                      u"s1.txt:1:7: error: ₩ (U+20A9) has no GBK code, so no row of ffff.tbl can "
                      u"hold it"_s}},
        FindingsCase{"AsciiAloneIsNotLookedUp",
                     {Utf8(u"啊阿埃，。 Cloud: Lv 3 {~}\tAé ¿Ａ\n"_s)},
                     {u"s1.txt:1:24: error: é (U+00E9) has no row in ffff.tbl"_s,
                      u"s1.txt:1:26: error: ¿ (U+00BF) has no GBK code, so no row of ffff.tbl "
                      u"can hold it"_s,
                      u"s1.txt:1:27: error: Ａ (U+FF21) has no row in ffff.tbl"_s}},
        FindingsCase{"MarkupIgnoredByPatterns",
                     {Utf8(u"啊阿埃，。{鑫}[淼]鑫\n# 森林\n"_s)},
                     {u"s1.txt:1:12: error: 鑫 (U+946B) has no row in ffff.tbl"_s},
                     {u"\\{[^}]*\\}"_s, u"\\[[^]]*\\]"_s, u"^#.*$"_s}},
        FindingsCase{"MarkupAcrossLinesKeepsTheLineCount",
                     {Utf8(u"啊/*鑫\n淼*/阿埃，。\n森"_s)},
                     {u"s1.txt:3:1: error: 森 (U+68EE) has no row in ffff.tbl"_s},
                     {u"/\\*.*?\\*/"_s.prepend(u"(?s)"_s)}},
        FindingsCase{"LineBreaksCrLfLfAndCr",
                     {Utf8(u"啊\r\n阿\n埃\r，\n\r。鑫"_s)},
                     {u"s1.txt:6:2: error: 鑫 (U+946B) has no row in ffff.tbl"_s}},
        FindingsCase{"EmptyFileHasNoLinesNorFindings", {std::string()}, {kUnusedAll}},
        FindingsCase{"GbkTextWithAByteThatIsNoCharacter",
                     {platform::Gbk(u"啊阿\n埃"_s) + "\xFF" + platform::Gbk(u"鑫"_s)},
                     {u"s1.txt:2:2: error: not UTF-8, UTF-16 or GBK text: read as GBK, the bytes "
                      u"at offset 7 (FF F6 CE) are no character"_s,
                      kUnread}},
        FindingsCase{"Utf8TextCutInASequenceIsNotReadAsGbk",
                     {Utf8(u"啊阿埃，\n。"_s) + "\xE9\x91" + "A"},
                     {u"s1.txt:2:2: error: not UTF-8, UTF-16 or GBK text: read as UTF-8, the "
                      u"bytes at offset 16 (E9 91 41) are no character"_s,
                      kUnread}},
        FindingsCase{"Utf8TextWithAReplacementCharacterOfItsOwn",
                     {Utf8(u"啊阿埃，。\uFFFD"_s)},
                     {u"s1.txt:1:6: error: \uFFFD (U+FFFD) has no GBK code, so no row of ffff.tbl "
                      u"can hold it"_s}},
        FindingsCase{"Utf16WithoutAByteOrderMark",
                     {std::string("A\0B\0", 4)},
                     {u"s1.txt:1:2: error: not UTF-8, UTF-16 or GBK text: a zero byte at offset 1 "
                      u"(UTF-16 text needs a byte-order mark)"_s,
                      kUnread}},
        FindingsCase{"Utf16WithAnOddByteAtTheEnd",
                     {std::string("\xFF\xFE\x4A\x55\x0A\x00\x41", 7)},
                     {u"s1.txt:2:1: error: not UTF-8, UTF-16 or GBK text: read as UTF-16LE, the "
                      u"bytes at offset 6 (41) are no character"_s,
                      kUnread}},
        FindingsCase{"Utf16WithALoneSurrogate",
                     {std::string("\xFE\xFF\x55\x4A\xD8\x00\x00\x41", 8)},
                     {u"s1.txt:1:2: error: not UTF-8, UTF-16 or GBK text: read as UTF-16BE, the "
                      u"bytes at offset 4 (D8 00 00 41) are no character"_s,
                      kUnread}},
        FindingsCase{"ASecondByteOrderMarkIsACharacter",
                     {"\xEF\xBB\xBF" + Utf8(u"\uFEFF啊阿埃，。"_s)},
                     {u"s1.txt:1:1: error: \uFEFF (U+FEFF) has no GBK code, so no row of ffff.tbl "
                      u"can hold it"_s}}));

// --- the table's rows ------------------------------------------------------------------------

// Only what the sheets draw holds a character: not a skip slot's row, not a key's second row, not
// a key beyond the last row's; of two rows holding one character the first is used, the other is
// free. A stand-in row holds what it stands for.
TEST(ScriptRows, OnlyRowsTheSheetsDrawHoldCharacters) {
    const chartable::CharTable table({
        "C000=" + platform::Gbk(u"啊"_s),
        "C00A=" + platform::Gbk(u"鑫"_s),  // a skip slot: never drawn
        "C00B=" + platform::Gbk(u"阿"_s),
        "C00B=" + platform::Gbk(u"淼"_s),  // the key's second row
        "C0BF=" + platform::Gbk(u"阿"_s),  // the same character again
        "C100=" + platform::Gbk(u"窳"_s),  // stands for 晄
        "C200=" + platform::Gbk(u"森"_s),  // beyond the last row's key
        "C101=" + platform::Gbk(u"埃"_s),
    });
    const ScriptReport report = Check(table, {Utf8(u"啊阿晄鑫淼森"_s)});
    EXPECT_EQ(Lines(ScriptFindings(report, table, u"FFFF.TBL"_s)),
              QStringList({u"s1.txt:1:4: error: 鑫 (U+946B) has no row in FFFF.TBL"_s,
                           u"s1.txt:1:5: error: 淼 (U+6DFC) has no row in FFFF.TBL"_s,
                           u"s1.txt:1:6: error: 森 (U+68EE) has no row in FFFF.TBL"_s,
                           u"C0BF C101: note: rows before the name-character area whose characters "
                           u"no script uses: 2; they can take new characters"_s}));
    EXPECT_EQ(report.unusedRows, (std::vector<int>{4, 7}));
}

// The unused rows' note names each key, as the walk spells it (a lower-case key is drawn too), in
// row order; its line groups them as check's other findings.
TEST(ScriptRows, UnusedRowsNoteNamesEveryKey) {
    std::vector<std::string> rows;
    for (const char* key : {"C007", "c008", "C009", "C00B", "C00C", "C00E", "C0BE", "C0BF", "C100"})
        rows.push_back(std::string(key) + "=" +
                       platform::Gbk(QString(QChar(char16_t(u'一' + rows.size())))));
    rows.push_back("C101=" + platform::Gbk(u"啊"_s));
    const chartable::CharTable table(rows);
    const std::vector<Finding> findings = ScriptFindings(Check(table, {Utf8(u"啊"_s)}), table, {});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].keys, u"C007 C008 C009 C00B C00C C00E C0BE C0BF C100"_s);
    EXPECT_EQ(findings[0].topic, Finding::Topic::Script);
}

// A character that only the name-character area holds is noted: a rename may take its row. The
// area's rows are never listed as unused.
TEST(ScriptRows, NameAreaOnlyCharacterIsANote) {
    std::vector<std::string> rows;
    for (int lead = 0xC0; int(rows.size()) <= chartable::kNameAreaFirstRow; ++lead)
        for (int trail = 0; trail < 0xC0 && int(rows.size()) <= chartable::kNameAreaFirstRow;
             ++trail)
            if (!IsSkipSlot(trail))
                rows.push_back(CodeKey(lead, trail) + "=" + platform::Gbk(u"啊"_s));
    rows.back() = rows.back().substr(0, 5) + platform::Gbk(u"张"_s);
    const chartable::CharTable table(rows);
    const std::vector<Finding> findings =
        ScriptFindings(Check(table, {Utf8(u"啊张\n张"_s)}), table, u"ffff.tbl"_s);
    ASSERT_EQ(findings.size(), 2u) << Lines(findings).join(u'\n').toStdString();
    EXPECT_EQ(findings[0].Line(),
              u"%1: note: characters of the scripts that only rows of the name-character area "
              u"hold, which a rename may give to other characters: 1 (张)"_s.arg(
                  QString::fromStdString(table.RowName(chartable::kNameAreaFirstRow))));
    // The later rows of 啊 are free; the first is used.
    EXPECT_TRUE(findings[1].text.contains(u"uses: %1;"_s.arg(chartable::kNameAreaFirstRow - 1)))
        << findings[1].Line().toStdString();
}

// A file that could not be read is named with its reason, in its place among the others.
TEST(ScriptRows, RefusedFileNamedInItsPlace) {
    const chartable::CharTable table = TableOf(kTableChars);
    ScriptCheck check(table);
    check.AddFile(u"a.txt"_s, Utf8(u"鑫"_s));
    check.AddRefused(u"b.txt"_s, u"Cannot open file \"/x/b.txt\". It is a folder."_s);
    check.AddFile(u"c.txt"_s, Utf8(u"淼"_s));
    const ScriptReport report = check.Report();
    EXPECT_EQ(Lines(ScriptFindings(report, table, u"ffff.tbl"_s)),
              QStringList({u"a.txt:1:1: error: 鑫 (U+946B) has no row in ffff.tbl"_s,
                           u"b.txt: error: Cannot open file \"/x/b.txt\". It is a folder."_s,
                           u"c.txt:1:1: error: 淼 (U+6DFC) has no row in ffff.tbl"_s, kUnread}));
    EXPECT_EQ(ScriptCountLine(report),
              u"Script files: 3 (UTF-8: 2, not read: 1), lines: 2, distinct characters: 2, "
              u"missing: 2, rows unused: 5"_s);
}

}  // namespace
}  // namespace glyphkiln
