// Runs the real glyphkiln program's check and render --text in small game folders.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QRegularExpression>
#include <array>

#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/proofing/cell_marks.h"
#include "glyphkiln/proofing/save_picture.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_picture.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/window/tests/game_folder.h"
#include "platform/full_path.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;
using platform::testing::ProgramRun;
using testing::GameFolder;
using testing::PatternSheet;

ProgramRun Glyphkiln(const QStringList& arguments, const QString& folder) {
    return platform::testing::RunProgram(QStringLiteral(GLYPHKILN_PROGRAM), arguments, folder);
}

// GBK bytes of a few level-1 hanzi.
const std::string kA = "\xB0\xA1";  // 啊
const std::string kB = "\xB0\xA2";  // 阿
const std::string kC = "\xB0\xA3";  // 埃
const std::string kD = "\xB0\xA4";  // 挨

// --- check ----------------------------------------------------------------------------------

// check reads the settings the last build left: a family not installed here stops it, naming the
// file and key, until --defaults sets the file aside; a setting it can use is named in its summary.
TEST(CheckSettings, StartsFromTheSettingsFileUnlessToldOtherwise) {
    glyphkiln::testing::GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable({"C000=" + kA, "C001=" + kB});
    const QString settings = folder.FilePath(u"glyphkiln.ini"_s);
    folder.Write(u"glyphkiln.ini"_s, "[glyph]\nfamily=No Such Family Anywhere\n");
    const ProgramRun refused = Glyphkiln({u"check"_s}, folder.Path());
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(platform::FullPath(settings))) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains(u"glyph/family"_s)) << refused.err.toStdString();

    const ProgramRun plain = Glyphkiln({u"check"_s, u"--defaults"_s}, folder.Path());
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains(u"with the start-up settings."_s)) << plain.out.toStdString();

    folder.Write(u"glyphkiln.ini"_s, "[drawing]\nvariant=full\n");
    const ProgramRun fromFile = Glyphkiln({u"check"_s}, folder.Path());
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_TRUE(
        fromFile.out.contains(u"with the settings of \"%1\"."_s.arg(platform::FullPath(settings))))
        << fromFile.out.toStdString();
}

struct CheckCase {
    const char* name;
    std::vector<std::string> rows;
    int exitCode;
    QString line;  // the start of one line of standard output
    int errors;    // the counts the last line gives, one for each line of that kind
    int notes;
    QStringList options = {};  // after "check"
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckFinds : public ::testing::TestWithParam<CheckCase> {};

// The finding names its key, errors stand before notes, and nothing in the folder changes.
TEST_P(CheckFinds, TheKeyNamedWithItsExitStatusAndNothingWritten) {
    const CheckCase& c = GetParam();
    GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable(c.rows);
    const auto before = platform::testing::Snapshot(folder.Path());
    const ProgramRun run = Glyphkiln(QStringList{u"check"_s} + c.options, folder.Path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString() << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.startsWith(c.line);
    })) << run.out.toStdString();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.constLast(),
              u"Errors: %1, notes: %2 in \"%3\", with the start-up settings%4."_s.arg(c.errors)
                  .arg(c.notes)
                  .arg(platform::FullPath(folder.FilePath("ffff.tbl")),
                       c.options.isEmpty() ? QString() : u" and the options given"_s))
        << run.out.toStdString();
    EXPECT_EQ(lines.filter(u": error: "_s).size(), c.errors) << run.out.toStdString();
    EXPECT_EQ(lines.filter(u": note: "_s).size(), c.notes) << run.out.toStdString();
    bool noteSeen = false;
    for (const QString& line : lines) {
        if (line.contains(u": note: "_s)) noteSeen = true;
        EXPECT_FALSE(noteSeen && line.contains(u": error: "_s)) << run.out.toStdString();
    }
    EXPECT_EQ(run.err.isEmpty(), c.exitCode == 0) << run.err.toStdString();
    EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(folder.Path())),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CheckFinds,
    ::testing::Values(
        CheckCase{"Clean",
                  {"C000=" + kA, "C001=" + kB},
                  0,
                  u"Errors: 0, notes: 1 in "_s,
                  0,
                  1,
                  {u"--shadow"_s, u"none"_s}},
        CheckCase{"Utf8Table",
                  {"C000=\xE5\x95\x8A", "C001=\xE9\x98\xBF"},
                  1,
                  u"table: error: The table \""_s,
                  1,
                  0},
        CheckCase{"ZeroByte",
                  {"C000=" + kA, std::string("C001=\0", 6) + kB, "C002=" + kC},
                  1,
                  u"line 2: error: The table \""_s,
                  1,
                  4},
        CheckCase{"RowWithoutEquals",
                  {"C000=" + kA, "C001" + kB, "C001=" + kB},
                  1,
                  u"line 2: error: the row has no \"=\""_s,
                  1,
                  3},
        CheckCase{"LowerCaseKey",
                  {"C000=" + kA, "c001=" + kB, "C002=" + kC},
                  1,
                  u"c001: error: line 2: the key is not four upper-case"_s,
                  1,
                  3},
        CheckCase{"KeyTwice",
                  {"C000=" + kA, "C001=" + kB, "C001=" + kC, "C002=" + kD},
                  1,
                  u"C001: error: the key stands on 2 lines: 2, 3"_s,
                  1,
                  3},
        CheckCase{"OutOfOrder",
                  {"C000=" + kA, "C002=" + kB, "C001=" + kC, "C003=" + kD},
                  1,
                  u"C001: error: line 3: out of ascending order, after C002"_s,
                  1,
                  3},
        CheckCase{"MissingCode",
                  {"C000=" + kA, "C002=" + kB, "C005=" + kC},
                  1,
                  u"C003: error: no row; the build reports \"Wrong: C003\""_s,
                  3,
                  3},
        CheckCase{"LastRowTheBuildRefuses",
                  {"C000=" + kA, "0041=" + kB},
                  1,
                  u"line 2: error: the build refuses the table"_s,
                  2,
                  1},
        CheckCase{"ValueNotGbk",
                  {"C000=" + kA, "C001=\x81\x20"},
                  1,
                  u"C001: error: line 2: the value holds bytes that are not GBK text"_s,
                  1,
                  4},
        CheckCase{"SameCharacterTwice",
                  {"C000=" + kA, "C001=" + kB, "C002=" + kA},
                  0,
                  u"C000 C002: note: the same character \"啊\" in 2 rows"_s,
                  0,
                  4},
        CheckCase{
            "EmptyValue", {"C000=" + kA, "C001="}, 0, u"C001: note: the value is empty"_s, 0, 4},
        // The second character lands in the next cell: an error of its own.
        CheckCase{"SeveralCharacters",
                  {"C000=" + kA, "C001=" + kB + kC},
                  1,
                  u"C001: note: the value \"阿埃\" holds 2 characters"_s,
                  2,
                  4},
        CheckCase{"ShadowOutsideIsANote",
                  {"C000=" + kA, "C001=" + kB},
                  0,
                  u"cells: note: only the shadow of 2 code(s) leaves the cell"_s,
                  0,
                  3},
        CheckCase{"CharacterTheFontLacks",
                  {"C000=" + kA, "C001=" + kB},
                  1,
                  u"C000: error: \"啊\" (U+554A) is not in its font; it is drawn in "_s,
                  2,
                  3,
                  {u"--font"_s, u"DejaVu Sans"_s}},
        CheckCase{"MarkThePunctuationFontLacks",
                  {"C000=" + kA, "C001=\xA3\xAC"},
                  1,
                  u"C001: error: \"，\" (U+FF0C) is not in its font"_s,
                  1,
                  4,
                  {u"--punctuation-font"_s, u"DejaVu Sans"_s}},
        CheckCase{"Utf16TableWithByteOrderMark",
                  {"\xFF\xFE"
                   "C000=A"},
                  1,
                  u"table: error: The table \""_s,
                  1,
                  0},
        CheckCase{"GlyphInkBelowTheCell",
                  {"C000=\xC1\xCB", "C001=" + kA},  // 了 drawn 4 px down at 24 px
                  1,
                  u"cells: error: the glyph ink of "_s,
                  2,
                  1,
                  {u"--size"_s, u"24"_s, u"--margin"_s, u"4"_s}},
        CheckCase{"ErrorsBeforeNotes",
                  {"C000=" + kA, "C001=", "C003=" + kB},
                  1,
                  u"C002: error: no row"_s,
                  1,
                  4}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// A table in another encoding gives that one finding: its rows read in GBK would each be a
// follow-on error of it.
TEST(Check, TableInAnotherEncodingGivesItsEncodingAlone) {
    const struct {
        const char* name;
        std::string text;
        QString advice;
    } cases[] = {
        {"UTF-8", "C000=\xE5\x95\x8A\r\nC001=\xE9\x98\xBF\r\nC003=\xE5\x9F\x83\r\n",
         u"iconv -f UTF-8 -t GBK"_s},
        // Without a byte-order mark: the zero byte of every ASCII unit.
        {"UTF-16LE",
         std::string("C\0"
                     "0\0"
                     "0\0"
                     "0\0"
                     "=\0"
                     "\x4A\x55"
                     "\r\0"
                     "\n\0",
                     16),
         u"iconv -f UTF-16 -t GBK"_s},
        {"UTF-16BE",
         std::string("\xFE\xFF"
                     "\0C"
                     "\0"
                     "0"
                     "\0"
                     "0"
                     "\0"
                     "2"
                     "\0="
                     "\x55\x4A",
                     14),
         u"iconv -f UTF-16 -t GBK"_s},
    };
    for (const auto& c : cases) {
        GameFolder folder;
        platform::testing::WriteFixture(folder.FilePath("ffff.tbl"), c.text);
        const ProgramRun run = Glyphkiln({u"check"_s}, folder.Path());
        EXPECT_EQ(run.exitCode, 1) << c.name;
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << c.name << ": " << run.out.toStdString();
        EXPECT_TRUE(lines[0].startsWith(u"table: error: "_s)) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(c.advice)) << lines[0].toStdString();
        EXPECT_FALSE(lines[0].contains(u"zero byte"_s)) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].startsWith(u"Errors: 1, notes: 0 in "_s)) << lines[1].toStdString();
    }
}

// Each code whose glyph leaves the cell is named with its sides, and the size that fits is one at
// which the same table checks clean of cell errors; the shadows' note names a size and the
// shadows that fit.
TEST(Check, NamesTheGlyphsOutsideTheirCellsAndTheSizeThatFits) {
    GameFolder folder;
    folder.AddTable({"C000=\xC1\xCB", "C001=" + kA, "C002=\xD2\xBB"});  // 了 啊 一
    const ProgramRun run =
        Glyphkiln({u"check"_s, u"--size"_s, u"24"_s, u"--margin"_s, u"4"_s}, folder.Path());
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    const auto line = [&](const QString& start) {
        for (const QString& l : lines)
            if (l.startsWith(start)) return l;
        return QString();
    };
    EXPECT_TRUE(line(u"C000"_s).contains(u": error: glyph ink "_s)) << run.out.toStdString();
    EXPECT_TRUE(line(u"C000"_s).contains(u" px past the bottom edge"_s)) << run.out.toStdString();
    const QRegularExpressionMatch fit =
        QRegularExpression(u"fits at (\\d+) px or less"_s).match(line(u"cells: error:"_s));
    ASSERT_TRUE(fit.hasMatch()) << run.out.toStdString();
    const int pixels = fit.captured(1).toInt();
    EXPECT_LT(pixels, 24);
    const ProgramRun atFit = Glyphkiln(
        {u"check"_s, u"--size"_s, QString::number(pixels), u"--margin"_s, u"4"_s}, folder.Path());
    EXPECT_FALSE(atFit.out.contains(u": error: glyph ink"_s)) << atFit.out.toStdString();
    EXPECT_FALSE(atFit.out.contains(u"cells: error:"_s)) << atFit.out.toStdString();
    const ProgramRun oneMore =
        Glyphkiln({u"check"_s, u"--size"_s, QString::number(pixels + 1), u"--margin"_s, u"4"_s},
                  folder.Path());
    EXPECT_TRUE(oneMore.out.contains(u"cells: error:"_s)) << oneMore.out.toStdString();
}

TEST(Check, SampleTableIsCleanAndItsNameAreaIsSummed) {
    GameFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), folder.FilePath("ffff.tbl")));
    const ProgramRun run = Glyphkiln({u"check"_s}, folder.Path());
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(
        run.out.contains(u"CD5C CFBF: note: the name-character area, lines 2468 to 2928: "
                         u"461 rows, 4 placeholders, 457 holding characters\n"_s))
        << run.out.toStdString();
}

// The sample table's shadow note with shadow D names thousands of codes: as runs of the walk, the
// first eight and a count, every key with --verbose.
TEST(Check, NamesManyKeysAsRunsAndEveryKeyWhenVerbose) {
    GameFolder folder;
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), folder.FilePath("ffff.tbl")));
    const auto shadowLine = [](const ProgramRun& run) {
        for (const QString& line : run.out.split(u'\n'))
            if (line.contains(u": note: only the shadow reaches"_s)) return line;
        return QString();
    };
    const ProgramRun grouped = Glyphkiln({u"check"_s}, folder.Path());
    ASSERT_EQ(grouped.exitCode, 0) << grouped.out.toStdString();
    const QString keys = shadowLine(grouped).section(u": note:"_s, 0, 0);
    EXPECT_TRUE(QRegularExpression(u"^(C[0-9A-F]{3}(-C[0-9A-F]{3})? ){1,8}and \\d+ more$"_s)
                    .match(keys)
                    .hasMatch())
        << keys.toStdString();
    EXPECT_LT(shadowLine(grouped).size(), 400);

    const ProgramRun verbose = Glyphkiln({u"check"_s, u"--verbose"_s}, folder.Path());
    ASSERT_EQ(verbose.exitCode, 0);
    const QStringList every =
        shadowLine(verbose).section(u": note:"_s, 0, 0).split(u' ', Qt::SkipEmptyParts);
    const int more = QRegularExpression(u"and (\\d+) more"_s).match(keys).captured(1).toInt();
    EXPECT_GT(every.size(), more);
    EXPECT_TRUE(every.startsWith(keys.section(u' ', 0, 0).section(u'-', 0, 0)))
        << every.first().toStdString();
    EXPECT_FALSE(every.join(u' ').contains(u'-'));
}

TEST(Check, UnreadableTableFailsWithTheUsualMessage) {
    GameFolder folder;
    const ProgramRun run = Glyphkiln({u"check"_s}, folder.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(u"Cannot open file"_s)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// --- render --findings ----------------------------------------------------------------------

// The sheet's picture at the zoom with the missing key's cell framed in its colour, every other
// pixel that of the zoomed sheet; check's count line printed with it.
TEST(RenderFindings, FramesTheCellsCheckNamesOnTheZoomedSheet) {
    GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable({"C000=" + kA, "C002=" + kB});  // C001 is missing
    // Without a shadow, no note frames the other two cells.
    folder.Write(u"glyphkiln.ini"_s, "[drawing]\nshadow=none\n");
    folder.Write("a.bin", QByteArray::fromStdString(testing::PatternSheet(0)));
    folder.Write("b.bin", QByteArray::fromStdString(testing::PatternSheet(3)));
    const ProgramRun plain = Glyphkiln(
        {u"render"_s, u"a.bin"_s, u"--zoom"_s, u"3"_s, u"-o"_s, u"plain.png"_s}, folder.Path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    const ProgramRun marked = Glyphkiln(
        {u"render"_s, u"a.bin"_s, u"--findings"_s, u"--zoom"_s, u"3"_s, u"-o"_s, u"marked.png"_s},
        folder.Path());
    ASSERT_EQ(marked.exitCode, 0) << marked.err.toStdString();
    const ProgramRun check = Glyphkiln({u"check"_s}, folder.Path());
    EXPECT_TRUE(marked.out.contains(check.out.split(u'\n', Qt::SkipEmptyParts).last()))
        << marked.out.toStdString();

    const QImage before =
        QImage(folder.FilePath("plain.png")).convertToFormat(QImage::Format_RGB32);
    const QImage after =
        QImage(folder.FilePath("marked.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(after.size(), QSize(kSheetWidth, kSheetHeight) * 3);
    ASSERT_EQ(before.size(), after.size());
    const QRect missing(QPoint(kCellSize, 0) * 3, QSize(kCellSize, kCellSize) * 3);  // C001
    EXPECT_EQ(after.pixel(missing.left(), missing.center().y()), MarkColor(MarkKind::MissingKey));
    // Everywhere else the picture is the sheet's.
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) {
                ++changed;
                ASSERT_TRUE(missing.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 0);
}

// --- render --text --------------------------------------------------------------------------

QRgb ColorOfByte(char byte) {
    for (const PaletteColor& entry : kPaletteColors)
        if (entry.index == std::uint8_t(byte)) return entry.color;
    return kStrayByteColor;
}

// The colour the sheet shows at (x, y), through the palette.
QRgb SheetColor(const std::string& sheet, int x, int y) {
    return ColorOfByte(sheet[std::size_t(y) * kSheetWidth + std::size_t(x)]);
}

class RenderText : public ::testing::Test {
protected:
    void SetUp() override {
        folder.AddGameFiles();
        // 埃 at the skip slot C00A, which has no cell; 阿 at C00B, SheetB's first cell; 啊 at C015,
        // SheetA's second row; 挨 under a key in lower case, which names no code.
        folder.AddTable({"C00A=" + kC, "C00B=" + kB, "C015=" + kA, "c017=" + kD, "C016=" + kB});
        folder.Write("a.bin", QByteArray::fromStdString(sheetA));
        folder.Write("b.bin", QByteArray::fromStdString(sheetB));
    }
    ProgramRun Render(const QString& text, const QStringList& more = {}) const {
        return Glyphkiln(QStringList{u"render"_s, u"--text"_s, text, u"-o"_s, u"line.png"_s} + more,
                         folder.Path());
    }

    GameFolder folder;
    const std::string sheetA = PatternSheet(0);
    const std::string sheetB = PatternSheet(3);
};

TEST_F(RenderText, EachCellIsTheSheetsCellAndTheNextStandsTwentyFourPlusTheSpacingFurther) {
    const ProgramRun run = Render(u"阿啊"_s, {u"--spacing"_s, u"D"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage picture(folder.FilePath("line.png"));
    const int step = 24 - 10;
    ASSERT_EQ(picture.size(), QSize(step + 24, 24));
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // 阿, the first value 阿 stands in (C00B), is SheetB's cell at (8, 0).
            if (x < step) {
                ASSERT_EQ(picture.pixel(x, y), SheetColor(sheetB, 8 + x, y)) << x << ", " << y;
            }
            // 啊 (C015) is SheetA's cell at (0, 24), drawn over 阿 where it is not background.
            const QRgb second = SheetColor(sheetA, x, 24 + y);
            const QRgb below =
                x + step < 24 ? SheetColor(sheetB, 8 + x + step, y) : kBackgroundColor;
            ASSERT_EQ(picture.pixel(step + x, y), second == kBackgroundColor ? below : second)
                << x << ", " << y;
        }
    }
}

struct SpacingCase {
    const char* name;
    QStringList arguments;
    std::optional<std::uint8_t> menuByte;  // in FF7.exe; the zeros of the stand-in otherwise
    int width;                             // of three cells
};

void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

class RenderSpacing : public RenderText, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(RenderSpacing, CellsStandAsTheOptionOrTheExecutableSays) {
    const SpacingCase& c = GetParam();
    if (c.menuByte) {
        QByteArray exe = folder.Read("FF7.exe");
        exe[qsizetype(kMenuOffset)] = char(*c.menuByte);
        folder.Write("FF7.exe", exe);
    }
    ASSERT_EQ(Render(u"啊阿啊"_s, c.arguments).exitCode, 0);
    EXPECT_EQ(QImage(folder.FilePath("line.png")).width(), c.width);
}

INSTANTIATE_TEST_SUITE_P(
    Options, RenderSpacing,
    ::testing::Values(SpacingCase{"OptionA", {u"--spacing"_s, u"A"_s}, std::nullopt, 24 + 2 * 22},
                      SpacingCase{"OptionE", {u"--spacing"_s, u"e"_s}, std::nullopt, 24 + 2 * 12},
                      SpacingCase{"UnknownByteIsB", {}, std::nullopt, 24 + 2 * 20},
                      SpacingCase{
                          "ExecutableSaysC", {}, kSpacingChoices[2].spacingByte, 24 + 2 * 18},
                      SpacingCase{"OptionOverExecutable",
                                  {u"--spacing"_s, u"A"_s},
                                  kSpacingChoices[2].spacingByte,
                                  24 + 2 * 22}),
    [](const ::testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

struct RenderFault {
    const char* name;
    QString text;
    const char* damage;  // "short a.bin", "no b.bin" or nothing
    QString said;
};

void PrintTo(const RenderFault& c, std::ostream* os) { *os << c.name; }

class RenderRefuses : public RenderText, public ::testing::WithParamInterface<RenderFault> {};

TEST_P(RenderRefuses, WithStatusOneAMessageAndNoPicture) {
    const RenderFault& c = GetParam();
    const QString damage = QString::fromLatin1(c.damage);
    if (damage == u"short a.bin"_s) folder.Write("a.bin", QByteArray(kSheetFileBytes - 1, '\0'));
    if (damage == u"no b.bin"_s || damage == u"no sheets"_s) {
        ASSERT_TRUE(QFile::remove(folder.FilePath("b.bin")));
    }
    if (damage == u"no sheets"_s) {
        ASSERT_TRUE(QFile::remove(folder.FilePath("a.bin")));
    }
    const ProgramRun run = Render(c.text);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.FilePath("line.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RenderRefuses,
    ::testing::Values(
        RenderFault{"CharactersWithoutRow", u"阿X啊Y"_s, "", u"characters: X Y"_s},
        RenderFault{"KeyWithoutCell", u"埃"_s, "", u"no cell on the sheets: 埃 C00A"_s},
        RenderFault{"LowerCaseKey", u"挨"_s, "", u"no cell on the sheets: 挨 c017"_s},
        RenderFault{"ShortSheet", u"阿"_s, "short a.bin", u"a.bin\" is 1081343 bytes long"_s},
        RenderFault{"MissingSheet", u"阿"_s, "no b.bin", u"b.bin"_s},
        // Before any build: the remedy, not only the file that cannot be opened.
        RenderFault{"NoBuildYet", u"阿"_s, "no sheets",
                    u"holds no built sheets yet (\"a.bin\" and \"b.bin\"): run \"glyphkiln "
                    u"build\""_s}),
    [](const ::testing::TestParamInfo<RenderFault>& info) { return std::string(info.param.name); });

// --- render --save --------------------------------------------------------------------------

// The first name field of the game's save file: header 9, records at 84 in the slot, 132 bytes
// each, the name 16 bytes into the record; one slot is 4340 bytes.
std::size_t NameAt(int slot, int k) { return 9 + 4340 * std::size_t(slot - 1) + 84 + 132 * k + 16; }

// A save of the game's length whose given slots hold a saved game (their checksums match) with
// these name fields (bytes up to and including the terminator); every other field is empty.
std::string SaveWithNames(const std::vector<int>& slotNumbers,
                          const std::vector<std::string>& fields) {
    std::string save(rosterpen::kSaveFileBytes, '\0');
    for (const int slot : slotNumbers) {
        for (int k = 0; k < 9; ++k) {
            const std::string field = std::size_t(k) < fields.size() ? fields[k] : "\xFF";
            save.replace(NameAt(slot, k), field.size(), field);
        }
        rosterpen::StoreSlotChecksum(save, slot, rosterpen::ComputeSlotChecksum(save, slot));
    }
    return save;
}

class RenderSave : public RenderText {
protected:
    void SetUp() override {
        RenderText::SetUp();
        // The name area (from C101 on) holds 阿 and 啊 again: the names point there, so the first
        // row of each (C00B, C015) would give other cells. C016 stands in no row.
        folder.AddTable({"C00A=" + kC, "C00B=" + kB, "C015=" + kA, "C101=" + kA, "C102=" + kB});
    }
    ProgramRun Render(const QStringList& more) const {
        return Glyphkiln(
            QStringList{u"render"_s, u"--save"_s, u"save00.ff7"_s, u"-o"_s, u"names.png"_s} + more,
            folder.Path());
    }
    // Where the sheets draw the code (lead, trail): worked out by hand from the walk's layout.
    struct Cell {
        const std::string* sheet;
        int x;
        int y;
    };
    // The picture of a line of cells as the sheets hold them, cell k at k × step over the ones
    // before it; an empty optional leaves its place alone.
    QImage ExpectedLine(const std::vector<std::optional<Cell>>& cells, int step, int width) const {
        QImage line(width, 24, QImage::Format_RGB32);
        line.fill(kBackgroundColor);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (!cells[k]) continue;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) {
                    const QRgb color =
                        SheetColor(*cells[k]->sheet, cells[k]->x + x, cells[k]->y + y);
                    const int at = int(k) * step + x;
                    if (color != kBackgroundColor && at < width) line.setPixel(at, y, color);
                }
        }
        return line;
    }
};

// As install-font: before any build the remedy is named; sheets that may not show the table are
// drawn with a warning, and refused with --strict (status 1, no picture).
TEST_F(RenderSave, NamesTheBuildBeforeAnyAndRefusesStaleSheetsWhenStrict) {
    folder.Write("save00.ff7", QByteArray::fromStdString(SaveWithNames({1}, {"\xC1\x01\xFF"})));
    const QByteArray a = folder.Read(u"a.bin"_s), b = folder.Read(u"b.bin"_s);
    ASSERT_TRUE(QFile::remove(folder.FilePath("a.bin")) && QFile::remove(folder.FilePath("b.bin")));
    const ProgramRun unbuilt = Render({});
    EXPECT_EQ(unbuilt.exitCode, 1);
    EXPECT_TRUE(unbuilt.err.contains(u"run \"glyphkiln build\""_s)) << unbuilt.err.toStdString();

    folder.Write("a.bin", a);
    folder.Write("b.bin", b);
    // The table changed after the sheets were written: they may not show it.
    QFile table(folder.FilePath("ffff.tbl"));
    ASSERT_TRUE(table.open(QIODevice::ReadWrite));
    ASSERT_TRUE(table.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                  QFileDevice::FileModificationTime));
    table.close();
    const ProgramRun strict = Render({u"--strict"_s});
    EXPECT_EQ(strict.exitCode, 1);
    EXPECT_TRUE(strict.err.contains(u"No picture was written (--strict)"_s))
        << strict.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.FilePath("names.png")));
    const ProgramRun warned = Render({});
    EXPECT_EQ(warned.exitCode, 0) << warned.err.toStdString();
    EXPECT_TRUE(warned.err.contains(u"glyphkiln build"_s)) << warned.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.FilePath("names.png")));
    // --strict draws from nothing else: a sheet file shown alone has no table to compare with.
    EXPECT_EQ(
        Glyphkiln({u"render"_s, u"a.bin"_s, u"-o"_s, u"a.png"_s, u"--strict"_s}, folder.Path())
            .exitCode,
        2);
}

TEST_F(RenderSave, EachCellIsTheSheetsCellOfTheCodeTheSaveHolds) {
    // Cloud: C102 (阿), C101 (啊). Barret: C015, the skip slot C00A, C016 (no row), C101. Tifa:
    // empty. Aeris: a full field without a terminator. Red XIII: empty. Yuffie: the game's Latin
    // letters, drawn in a plain face.
    const std::string save =
        SaveWithNames({1}, {"\xC1\x02\xC1\x01\xFF", "\xC0\x15\xC0\x0A\xC0\x16\xC1\x01\xFF", "\xFF",
                            "\xC0\x15\xC0\x15\xC0\x15\xC0\x15\xC0\x15\xC0\x15", "\xFF",
                            "\x39\x55\x46\x46\x49\x45\xFF"});
    folder.Write("save00.ff7", QByteArray::fromStdString(save));
    const ProgramRun run = Render({u"--spacing"_s, u"A"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage picture(folder.FilePath("names.png"));
    const int step = 24 - 2;  // option A
    ASSERT_EQ(picture.size(), QSize(kSaveNamesLeft + 5 * step + 24, 9 * kSaveNamesLinePitch));

    // C101 is lead C1's first code: SheetA, row 11, column 0; C102 column 1. C015 is SheetA's
    // second row; C016 the cell beside it.
    const Cell c101{&sheetA, 0, 264};
    const Cell c102{&sheetA, 24, 264};
    const Cell c015{&sheetA, 0, 24};
    const Cell c016{&sheetA, 24, 24};
    const std::vector<std::vector<std::optional<Cell>>> lines{
        {c102, c101}, {c015, std::nullopt, c016, c101}, {}, {c015, c015, c015, c015, c015, c015}};
    const int width = picture.width() - kSaveNamesLeft;
    constexpr std::size_t kLatinLine = 5;
    for (std::size_t line = 0; line < 9; ++line) {
        if (line == kLatinLine) continue;
        const QImage expected = ExpectedLine(
            line < lines.size() ? lines[line] : std::vector<std::optional<Cell>>{}, step, width);
        const QImage drawn =
            picture.copy(kSaveNamesLeft, int(line) * kSaveNamesLinePitch, width, 24);
        ASSERT_EQ(drawn.convertToFormat(QImage::Format_RGB32), expected) << "line " << line;
    }
    // The label stands left of the names; the gap below a line stays background.
    bool labelInk = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < kSaveNamesLeft; ++x)
            labelInk |= picture.pixel(x, y) != kBackgroundColor;
    EXPECT_TRUE(labelInk);
    for (int x = 0; x < picture.width(); ++x)
        ASSERT_EQ(picture.pixel(x, 25), kBackgroundColor) << x;

    // Yuffie's six letters: grey in their half-width places, nothing of the sheets.
    const QImage latin =
        picture.copy(kSaveNamesLeft, int(kLatinLine) * kSaveNamesLinePitch, width, 24)
            .convertToFormat(QImage::Format_RGB32);
    int grey = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb color = latin.pixel(x, y);
            ASSERT_TRUE(color == kBackgroundColor ||
                        (color == kSaveLatinColor && x < 6 * kSaveLatinWidth))
                << x << ", " << y;
            grey += color == kSaveLatinColor;
        }
    EXPECT_GT(grey, 0);
    EXPECT_TRUE(run.err.contains(u"The game's Latin letters are drawn in grey"_s))
        << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(u"Slot 1, Barret: codes without a cell on the sheets, left "
                         u"empty: C00A"_s))
        << run.err.toStdString();
    EXPECT_TRUE(
        run.err.contains(u"Slot 1, Barret: codes no row of the table holds, drawn as the "
                         u"sheets hold them: C016"_s))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"Cloud"_s)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(u"Yuffie"_s)) << run.err.toStdString();
}

TEST_F(RenderSave, AllDrawsEverySavedGameUnderItsNumber) {
    std::string save = SaveWithNames({2, 5}, {"\xC1\x01\xFF"});
    folder.Write("save00.ff7", QByteArray::fromStdString(save));
    const ProgramRun run = Render({u"--all"_s});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage picture(folder.FilePath("names.png"));
    EXPECT_EQ(picture.height(), 2 * 10 * kSaveNamesLinePitch);
    // Cloud's line of each block, below the block's heading, holds C101's cell.
    for (const int block : {0, 1}) {
        const int top = (block * 10 + 1) * kSaveNamesLinePitch;
        EXPECT_EQ(picture.copy(kSaveNamesLeft, top, 24, 24).convertToFormat(QImage::Format_RGB32),
                  ExpectedLine({Cell{&sheetA, 0, 264}}, 24, 24))
            << block;
    }
}

struct SaveFault {
    const char* name;
    QStringList arguments;
    const char* damage;  // "no save", "short save", "no a.bin", "no table", "bad checksum"
    int exitCode;
    QString said;
};

void PrintTo(const SaveFault& c, std::ostream* os) { *os << c.name; }

class RenderSaveFaults : public RenderSave, public ::testing::WithParamInterface<SaveFault> {};

// Only an unreadable save or sheet stops the picture (and, with --strict, a table that cannot be
// read); the rest is said and drawn around.
TEST_P(RenderSaveFaults, StopOnlyForTheSaveOrTheSheets) {
    const SaveFault& c = GetParam();
    const QString damage = QString::fromLatin1(c.damage);
    std::string save = SaveWithNames({1}, {"\xC1\x01\xFF"});
    if (damage == u"short save"_s) save.resize(NameAt(2, 0));
    if (damage == u"bad checksum"_s) save[NameAt(1, 3)] = '\x01';
    if (damage != u"no save"_s) folder.Write("save00.ff7", QByteArray::fromStdString(save));
    if (damage == u"no a.bin"_s) {
        ASSERT_TRUE(QFile::remove(folder.FilePath("a.bin")));
    }
    if (damage == u"no table"_s) {
        ASSERT_TRUE(QFile::remove(folder.FilePath("ffff.tbl")));
    }
    const ProgramRun run = Render(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
    EXPECT_EQ(QFile::exists(folder.FilePath("names.png")), c.exitCode == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RenderSaveFaults,
    ::testing::Values(
        SaveFault{"NoSave", {}, "no save", 1, u"save00.ff7"_s},
        SaveFault{"SlotBeyondAShortSave", {u"--slot"_s, u"2"_s}, "short save", 1, u"slot 2"_s},
        SaveFault{"NoSheet", {}, "no a.bin", 1, u"a.bin"_s},
        SaveFault{"NoTable", {}, "no table", 0, u"not checked against the table"_s},
        // --strict promises sheets that show the table: without one nothing says they do.
        SaveFault{"NoTableWhenStrict",
                  {u"--strict"_s},
                  "no table",
                  1,
                  u"cannot be checked against the table"_s},
        SaveFault{"SlotWithoutSavedGame", {}, "bad checksum", 0, u"Slot 1 holds no saved game"_s},
        SaveFault{"AllWithoutSavedGame", {u"--all"_s}, "bad checksum", 1, u"No slot of"_s}),
    [](const ::testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.name); });

// A line wider than a JPEG picture can be is refused in words, before anything is written.
TEST_F(RenderText, AJpegWiderThanTheFormatAllowsIsRefusedSayingWhy) {
    const ProgramRun run =
        Glyphkiln({u"render"_s, u"--text"_s, QString(4000, QChar(u'阿')), u"-o"_s, u"line.jpg"_s},
                  folder.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.err.contains(u"is 80004 by 24 pixels, and a JPEG picture is at most 65500 "
                         u"pixels wide and high. Write it as .png"_s))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(folder.FilePath("line.jpg")));
}

// --- wrong command lines: status 2, nothing written ------------------------------------------

class ProofingArguments : public ::testing::TestWithParam<platform::testing::BadArguments> {};

TEST_P(ProofingArguments, AreAUsageErrorAndWriteNothing) {
    GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable({"C000=" + kA});
    const auto before = platform::testing::Snapshot(folder.Path());
    EXPECT_TRUE(platform::testing::RefusedAsUsageError(
        Glyphkiln(GetParam().arguments, folder.Path()), GetParam().said));
    EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(folder.Path())),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Values, ProofingArguments,
    ::testing::Values(
        platform::testing::BadArguments{
            "CheckFontNotInstalled", {u"check"_s, u"--font"_s, u"No Such Family 7"_s}, u"--font"_s},
        platform::testing::BadArguments{
            "CheckTakesNoArgument", {u"check"_s, u"ffff.tbl"_s}, u"ffff.tbl"_s},
        platform::testing::BadArguments{
            "EmptyText", {u"render"_s, u"--text"_s, u""_s, u"-o"_s, u"a.png"_s}, u"--text"_s},
        platform::testing::BadArguments{
            "TextTwice",
            {u"render"_s, u"--text"_s, u"啊"_s, u"--text"_s, u"阿"_s, u"-o"_s, u"a.png"_s},
            u"--text is given 2 times (\"啊\", \"阿\"); give it once."_s},
        platform::testing::BadArguments{
            "TextAndSheet",
            {u"render"_s, u"a.bin"_s, u"--text"_s, u"啊"_s, u"-o"_s, u"a.png"_s},
            u"not both"_s},
        platform::testing::BadArguments{
            "SpacingWithoutText",
            {u"render"_s, u"a.bin"_s, u"--spacing"_s, u"A"_s, u"-o"_s, u"a.png"_s},
            u"--spacing and -C go with --text, --save or --findings"_s},
        platform::testing::BadArguments{
            "SpacingF",
            {u"render"_s, u"--text"_s, u"啊"_s, u"--spacing"_s, u"F"_s, u"-o"_s, u"a.png"_s},
            u"--spacing \"F\""_s},
        platform::testing::BadArguments{
            "SaveAndText",
            {u"render"_s, u"--save"_s, u"s.ff7"_s, u"--text"_s, u"啊"_s, u"-o"_s, u"a.png"_s},
            u"not both"_s},
        platform::testing::BadArguments{"SlotAndAll",
                                        {u"render"_s, u"--save"_s, u"s.ff7"_s, u"--slot"_s, u"2"_s,
                                         u"--all"_s, u"-o"_s, u"a.png"_s},
                                        u"not both"_s},
        platform::testing::BadArguments{
            "SlotWithoutSave",
            {u"render"_s, u"--text"_s, u"啊"_s, u"--slot"_s, u"2"_s, u"-o"_s, u"a.png"_s},
            u"--save only"_s},
        platform::testing::BadArguments{
            "SlotSixteen",
            {u"render"_s, u"--save"_s, u"s.ff7"_s, u"--slot"_s, u"16"_s, u"-o"_s, u"a.png"_s},
            u"--slot"_s}),
    [](const ::testing::TestParamInfo<platform::testing::BadArguments>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace glyphkiln
