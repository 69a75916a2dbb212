#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/missing_glyphs.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheet_export.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/full_path.h"
#include "platform/gbk.h"
#include "platform/session/folder_session.h"
#include "platform/session/sha256.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/scripted_prompts.h"
#include "sheet_fixtures.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

using testing::RecordingPainter;
using testing::TableRows;
using testing::TableText;

// Texts of the boxes that open and close a build, compared in full, so the space that ends kEnd
// counts.
const QString kStart = QStringLiteral("可能需要几分钟时间,请耐心等待完成提示");
const QString kEnd = QStringLiteral("游戏里面的所有字符都写出来咯! ^_^ ");

class BuildSheetsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString PathOf(const QString& name) const { return dir.filePath(name); }
    void WriteTable(const std::string& bytes) { testing::WriteFixture(PathOf("ffff.tbl"), bytes); }
    void WriteTable(const std::vector<std::string>& rows) { WriteTable(TableText(rows)); }

    /// Runs a build with the fixture's builder; the error text when it fails, empty when it ran
    /// through.
    QString Build() {
        try {
            // A throw skips the assignment, so after a failed build report still holds the values
            // of the build before.
            report = builder->BuildSheets(style, dir.path(), prompts);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    /// From here on the fixture's builder rasterises (with a cached painter of its own) instead of
    /// recording the drawings.
    void Rasterise() { builder = std::make_unique<SheetBuilder>(); }
    /// The fixture builder's sheets.
    const Sheets& Built() const { return builder->SheetImages(); }
    bool Exported() const {
        return QFile::exists(PathOf("a.bin")) || QFile::exists(PathOf("b.bin"));
    }

    // The end message, with the note on shadows outside their cells where the build found some.
    QString End() const {
        const QString note = ShadowsOutsideNote(report.outsideInk);
        return note.isEmpty() ? kEnd : kEnd + u'\r' + note;
    }

    QTemporaryDir dir;
    SheetBuildReport report;
    GlyphStyle style = testing::TestStyle(ShadowMode::D);
    RecordingPainter recorder;
    // Declared after recorder, which it draws with, so that it is made later and destroyed first.
    std::unique_ptr<SheetBuilder> builder = std::make_unique<SheetBuilder>(recorder);
    platform::testing::ScriptedPrompts prompts;
};

TEST_F(BuildSheetsTest, SampleTableBuildsWithTheTwoMessagesAndExportsWhatTheSheetsShow) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), PathOf("ffff.tbl")));
    Rasterise();
    ASSERT_EQ(Build(), QString());
    EXPECT_EQ(prompts.Messages(), (QStringList{kStart, End()}));
    // Shadow D leaves most cells by a pixel: one line on it after the end message's own text.
    ASSERT_GT(ShadowsOutside(report.outsideInk), 0);
    EXPECT_TRUE(prompts.Messages().back().startsWith(
        kEnd + u"\rOnly the shadow of %1 code(s)"_s.arg(ShadowsOutside(report.outsideInk))))
        << prompts.Messages().back().toStdString();
    EXPECT_TRUE(platform::testing::ReadFixture(PathOf("a.bin")) == QuantizeSheet(Built().a));
    EXPECT_TRUE(platform::testing::ReadFixture(PathOf("b.bin")) == QuantizeSheet(Built().b));
    EXPECT_EQ(builder->State().currentChar,
              platform::Gbk(QStringLiteral("误")));  // the value of CFBF
    // Every row of the sample table is a code on the sheets.
    EXPECT_EQ(report.codesDrawn, 2928);
    EXPECT_EQ(report.keysMissing, 0);
    EXPECT_EQ(report.filesWritten, (QStringList{platform::FullPath(PathOf("a.bin")),
                                                platform::FullPath(PathOf("b.bin"))}));
}

// Another user swaps a folder of their own in at the game folder's path once the build's session
// has opened and locked it: the sheets are drawn from the locked folder's table and go there,
// as the record beside them says; the folder at the path gets nothing.
TEST_F(BuildSheetsTest, DrawsTheTableOfTheFolderItLockedWhateverStandsAtItsPathSince) {
    const QString game = PathOf("game");
    const QString moved = PathOf("locked");
    ASSERT_TRUE(QDir().mkpath(game));
    const std::string table = TableText(TableRows("C000", false));
    testing::WriteFixture(game + "/ffff.tbl", table);
    platform::FolderSession session;
    const platform::FolderId folder = gamefolder::OpenGameFolder(session, game);
    const SheetOutputs outputs = DeclareSheetOutputs(session, folder);
    session.Begin(prompts);
    ASSERT_TRUE(QDir().rename(game, moved));
    ASSERT_TRUE(QDir().mkpath(game));
    testing::WriteFixture(game + "/ffff.tbl", TableText(TableRows("C001", false)));

    builder->BuildSheets(style, session, folder, outputs, prompts);
    EXPECT_TRUE(platform::testing::ReadFixture(moved + "/glyphkiln-sheets.ini")
                    .find("table=" + platform::Sha256Hex(table)) != std::string::npos);
    EXPECT_TRUE(QFile::exists(moved + "/a.bin"));
    EXPECT_FALSE(QFile::exists(game + "/a.bin"));
}

TEST_F(BuildSheetsTest, ShadowCopiesComeFirstAndEverythingMovesDownByTheTopMargin) {
    WriteTable(TableRows("C000", false));
    style.topMargin = 2;
    ASSERT_EQ(Build(), QString());
    ASSERT_EQ(recorder.drawings.size(), 5u);
    // The four shadow copies lie at (1,1), (2,2), (2,3) and (3,2) and the glyph at (0,0), each
    // with 2 added to y for the margin. The glyph comes last so that it covers the shadow where
    // they overlap.
    const struct {
        QRgb color;
        int x, y;
    } expected[] = {{kShadowColor, 1, 3},
                    {kShadowColor, 2, 4},
                    {kShadowColor, 2, 5},
                    {kShadowColor, 3, 4},
                    {kGlyphColor, 0, 2}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(recorder.drawings[i].canvas, &Built().a);
        EXPECT_EQ(recorder.drawings[i].color, expected[i].color) << i;
        EXPECT_EQ(recorder.drawings[i].x, expected[i].x) << i;
        EXPECT_EQ(recorder.drawings[i].y, expected[i].y) << i;
    }
}

TEST_F(BuildSheetsTest, MissingKeyIsReportedOnceAndItsCellRepeatsThePreviousCharacter) {
    std::vector<std::string> rows = TableRows("C0BF", false);
    const auto missing = std::find_if(
        rows.begin(), rows.end(), [](const std::string& row) { return row.starts_with("C0A5="); });
    const std::string previous = std::prev(missing)->substr(5);
    rows.erase(missing);
    WriteTable(rows);
    ASSERT_EQ(Build(), QString());
    EXPECT_EQ(prompts.Messages(), (QStringList{kStart, QStringLiteral("Wrong: C0A5"), End()}));
    // A missing code's cell is still drawn; the nine skip slots of the lead byte are not.
    EXPECT_EQ(report.keysMissing, 1);
    EXPECT_EQ(report.codesDrawn, 0xC0 - 9);
    // C0A5 is place 18 of row 7: SheetB column 7.
    const auto glyphs = recorder.Glyphs();
    const auto cell = std::find_if(glyphs.begin(), glyphs.end(), [&](const testing::Drawing& d) {
        return d.canvas == &Built().b && d.x == 176 && d.y == 168;
    });
    ASSERT_NE(cell, glyphs.end());
    EXPECT_EQ(cell->text, platform::GbkToQString(previous));
}

TEST_F(BuildSheetsTest, LastRowEndsTheWalkAndLaterCellsStayBackground) {
    WriteTable(TableRows("C105", false));
    Rasterise();
    ASSERT_EQ(Build(), QString());
    EXPECT_EQ(prompts.Messages(), (QStringList{kStart, End()}));
    EXPECT_FALSE(testing::IsBackground(Built().a, 120, 264, 24, 24)) << "C105";
    // The shadow of C105 reaches three pixels into the next cell.
    EXPECT_TRUE(testing::IsBackground(Built().a, 147, 264, kSheetWidth - 147, 24));
    EXPECT_TRUE(testing::IsBackground(Built().a, 0, 291, kSheetWidth, kSheetHeight - 291));
    EXPECT_TRUE(testing::IsBackground(Built().b, 0, 264, kSheetWidth, kSheetHeight - 264));
}

TEST_F(BuildSheetsTest, GlyphsOutsideTheirCellsAreNamedInOneMoreMessageWithTheWholeList) {
    WriteTable(std::vector<std::string>{"C000=\xC1\xCB", "C001=\xB0\xA1"});  // 了 啊
    style.topMargin = 4;
    style.glyphFont.setPixelSize(24);
    style.punctuationFont = style.glyphFont;
    Rasterise();
    ASSERT_EQ(Build(), QString());
    ASSERT_GT(GlyphsOutside(report.outsideInk), 0);
    ASSERT_EQ(prompts.shown.size(), 3u);
    // Each code with its character, then what keeps the glyphs inside: the size, the shadows that
    // fit at that size and the margin.
    const QString shown = prompts.shown.back().text;
    EXPECT_TRUE(shown.startsWith(
        OutsideInkMessage(report.outsideInk, DescribeStyleFonts(style), kMissingGlyphsListed)));
    EXPECT_TRUE(shown.contains(u"\rC000 了: 4 px past the bottom edge\rC001 啊: "_s))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"Every glyph fits at "_s) &&
                shown.contains(u" px the shadows that fit as well"_s) &&
                shown.contains(u"a top margin (\"上部空出\") of 0"_s))
        << shown.toStdString();
    EXPECT_TRUE(prompts.shown.back().text.contains(style.glyphFont.family()));
    EXPECT_EQ(prompts.shown.back().details, OutsideInkList(report.outsideInk));
    EXPECT_TRUE(prompts.shown.back().details.startsWith(QStringLiteral("C000 ")));

    // Without the margin and at the start-up size the glyphs fit: no such box.
    prompts.shown.clear();
    style = testing::TestStyle(ShadowMode::D);
    ASSERT_EQ(Build(), QString());
    EXPECT_EQ(GlyphsOutside(report.outsideInk), 0);
    EXPECT_EQ(prompts.Messages(), (QStringList{kStart, End()}));
}

TEST_F(BuildSheetsTest, CharactersTheFontLacksAreNamedInOneMoreMessageAfterTheEnd) {
    const QString latinFace = InstalledFamily(QStringLiteral("DejaVu Sans"));
    if (latinFace.isEmpty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    WriteTable(std::vector<std::string>{"C000=\xB0\xA1", "C001=A"});  // 啊, A
    style.glyphFont = GlyphFont(latinFace, kDefaultGlyphPixels);
    style.punctuationFont = style.glyphFont;
    Rasterise();
    ASSERT_EQ(Build(), QString());
    ASSERT_EQ(report.missingGlyphs.size(), 1u);
    EXPECT_EQ(report.missingGlyphs[0].key, "C000");
    EXPECT_EQ(prompts.Messages(),
              (QStringList{kStart, End(),
                           MissingGlyphsMessage(report.missingGlyphs, DescribeStyleFonts(style),
                                                kMissingGlyphsListed)}));
    // The box names the font it speaks of and holds the whole list in its details.
    EXPECT_TRUE(prompts.Messages().back().contains(latinFace));
    EXPECT_EQ(prompts.shown.back().details, MissingGlyphsList(report.missingGlyphs));
    // The cell still holds the glyph the stand-in face drew.
    EXPECT_FALSE(testing::IsBackground(Built().a, 0, 0, kCellSize, kCellSize));
}

TEST_F(BuildSheetsTest, CurrentCharacterCarriesOverIntoTheNextBuild) {
    WriteTable(std::vector<std::string>{"C000=\xB0\xA1", "C001=\xB0\xA2"});  // 啊, 阿
    ASSERT_EQ(Build(), QString());
    WriteTable(std::vector<std::string>{"C001=\xB0\xA3"});  // 埃
    recorder.drawings.clear();
    prompts.shown.clear();
    ASSERT_EQ(Build(), QString());
    EXPECT_EQ(prompts.Messages(), (QStringList{kStart, QStringLiteral("Wrong: C000"), End()}));
    const auto glyphs = recorder.Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].text, QStringLiteral("阿"));
    EXPECT_EQ(glyphs[1].text, QStringLiteral("埃"));
}

TEST_F(BuildSheetsTest, NewBuildClearsEverythingOfThePreviousOne) {
    WriteTable(TableRows("C0BF", false));
    Rasterise();
    // Bold glyphs of 30 pixels spill over their 24-pixel cells and leave ink that the smaller
    // glyphs of the second build do not cover; it goes away only if the sheets are cleared.
    style.glyphFont.setPixelSize(30);
    style.glyphFont.setBold(true);
    ASSERT_EQ(Build(), QString());
    style = testing::TestStyle(ShadowMode::D);
    ASSERT_EQ(Build(), QString());

    // Sharing the painter gives both builders the same rasteriser, so a difference would come from
    // what the sheets held before.
    SheetBuilder fresh(builder->Painter());
    fresh.BuildSheets(style, dir.path(), prompts);
    EXPECT_EQ(Built().a, fresh.SheetImages().a);
    EXPECT_EQ(Built().b, fresh.SheetImages().b);
}

TEST_F(BuildSheetsTest, CodesBeyondTheSheetsAreWalkedButDrawNothing) {
    WriteTable(TableRows("CFBF", false));
    Rasterise();
    SheetBuilder withinSheets(builder->Painter());
    withinSheets.BuildSheets(style, dir.path(), prompts);

    std::vector<std::string> rows = TableRows("D105", false);
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const std::string& row) { return row.starts_with("D003="); }),
               rows.end());
    WriteTable(rows);
    prompts.shown.clear();
    ASSERT_EQ(Build(), QString());
    EXPECT_EQ(prompts.Messages(), (QStringList{kStart, QStringLiteral("Wrong: D003"), End()}));
    EXPECT_EQ(report.codesDrawn, 2928) << "codes below the sheets are not drawn";
    EXPECT_EQ(report.keysMissing, 1);
    EXPECT_EQ(Built().a, withinSheets.SheetImages().a);
    EXPECT_EQ(Built().b, withinSheets.SheetImages().b);
}

TEST_F(BuildSheetsTest, TableNameMatchesWhateverItsLetterCase) {
    // The file is named in capitals here, while the other tests use ffff.tbl; on a file system
    // that tells the two apart, only a search without regard to case finds it.
    testing::WriteFixture(PathOf("FFFF.TBL"), TableText(TableRows("C001", false)));
    EXPECT_EQ(Build(), QString());
    EXPECT_EQ(recorder.Glyphs().size(), 2u);
}

struct WriteOnlyCase {
    const char* name;
    std::vector<std::string> rows;
    int glyphPixels;
    ShadowMode shadowMode;
    int topMargin;
    int keysMissing;
};

void PrintTo(const WriteOnlyCase& c, std::ostream* os) { *os << c.name; }

// The rows of TableRows up to `lastKey`, without the rows of `dropped` and with `changed` ones.
std::vector<std::string> EditedRows(const std::string& lastKey,
                                    const std::vector<std::string>& dropped,
                                    const std::vector<std::string>& changed) {
    std::vector<std::string> rows = TableRows(lastKey, false);
    std::erase_if(rows, [&](const std::string& row) {
        return std::ranges::any_of(
            dropped, [&](const std::string& key) { return row.starts_with(key + "="); });
    });
    // A change is matched by its first five characters, such as "C009=", and takes the place of
    // that whole row; one whose key has no row does nothing.
    for (const std::string& change : changed)
        for (std::string& row : rows)
            if (row.starts_with(change.substr(0, 5))) row = change;
    return rows;
}

class WriteOnlyBuildTest : public BuildSheetsTest,
                           public ::testing::WithParamInterface<WriteOnlyCase> {
protected:
    struct Outcome {
        SheetBuildReport report;
        QStringList messages;
        std::string sheetA;
        std::string sheetB;
    };

    // Both builders export to the same two files, so each build's bytes are read back at once,
    // before the next build overwrites them. Prompts of its own keep the messages of one build
    // apart from another's.
    Outcome BuildWith(SheetBuilder& with) {
        platform::testing::ScriptedPrompts heard;
        Outcome outcome;
        outcome.report = with.BuildSheets(style, dir.path(), heard);
        outcome.messages = heard.Messages();
        outcome.sheetA = platform::testing::ReadFixture(PathOf("a.bin"));
        outcome.sheetB = platform::testing::ReadFixture(PathOf("b.bin"));
        return outcome;
    }
};

// A command's builder walks once and draws each sheet strip by strip afterwards: its messages,
// report, walk state and bytes are the window builder's, build after build, where characters reach
// past their cells (into the next one, over the strips' edges, past the sheets' ends, near the
// edge between the SheetA and SheetB columns) and overlap.
TEST_P(WriteOnlyBuildTest, GivesTheWindowBuildersMessagesReportAndBytes) {
    const WriteOnlyCase& c = GetParam();
    WriteTable(c.rows);
    style = testing::TestStyle(c.shadowMode);
    style.topMargin = c.topMargin;
    style.glyphFont.setPixelSize(c.glyphPixels);
    style.punctuationFont = style.glyphFont;
    SheetBuilder window;
    // The builders share one painter, so their glyph masks agree; window is declared first and so
    // outlives the builder that borrows its painter.
    SheetBuilder writeOnly(window.Painter(), SheetBuilder::WriteOnly{});
    // The rebuild starts from what the first build left in each builder, the current character
    // included.
    for (const char* build : {"first build", "rebuild"}) {
        SCOPED_TRACE(build);
        const Outcome expected = BuildWith(window);
        const Outcome got = BuildWith(writeOnly);
        ASSERT_EQ(expected.report.keysMissing, c.keysMissing);
        ASSERT_GT(GlyphsOutside(expected.report.outsideInk), 0);
        EXPECT_EQ(got.messages, expected.messages);
        EXPECT_EQ(got.report.codesDrawn, expected.report.codesDrawn);
        EXPECT_EQ(got.report.keysMissing, expected.report.keysMissing);
        ASSERT_EQ(got.report.outsideInk.size(), expected.report.outsideInk.size());
        for (std::size_t i = 0; i < got.report.outsideInk.size(); ++i) {
            const OutsideInk& g = got.report.outsideInk[i];
            const OutsideInk& e = expected.report.outsideInk[i];
            EXPECT_EQ(g.key, e.key);
            EXPECT_EQ(g.ink.glyph, e.ink.glyph) << g.key;
            EXPECT_EQ(g.ink.shadow, e.ink.shadow) << g.key;
        }
        EXPECT_EQ(got.report.filesWritten, expected.report.filesWritten);
        EXPECT_EQ(writeOnly.State().currentChar, window.State().currentChar);
        EXPECT_TRUE(got.sheetA == expected.sheetA);
        EXPECT_TRUE(got.sheetB == expected.sheetB);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WriteOnlyBuildTest,
    ::testing::Values(
        // C009 is the last SheetA column, C00B the first SheetB one; "WWW" is three cells wide.
        // C000's J reaches left of the sheets' first column. C0A4's 窳 becomes the style's
        // variant, which the missing C0A5 after it repeats.
        WriteOnlyCase{"KeysMissingAndInkIntoTheNextCell",
                      EditedRows("C1BF", {"C0A5", "C10B"},
                                 {"C000=J", "C009=WWW", "C00B=WWW", "C0A4=\xF1\xC1"}),
                      kDefaultGlyphPixels, ShadowMode::D, 0, 2},
        // Glyphs of 90 pixels overlap four cells down and reach over the strips' edges; the last
        // row draws at the foot of the sheets, past which its glyph is cut. The codes between
        // are missing.
        WriteOnlyCase{"TallGlyphsAcrossStripsAndPastTheSheetsFoot",
                      [] {
                          std::vector<std::string> rows = TableRows("C0BF", false);
                          // The walk goes on from C0BF to CFBF through 15 lead bytes of 183 drawn
                          // codes, 2745 in all. Only CFBF has a row, hence the 2744 missing keys,
                          // each drawn with the last character of C0.
                          rows.push_back("CFBF=\xB0\xA1");
                          return rows;
                      }(),
                      90, ShadowMode::F, 4, 2744}),
    [](const ::testing::TestParamInfo<WriteOnlyCase>& info) { return info.param.name; });

struct RefusedTable {
    const char* name;
    std::string text;
    std::string lastName;  // as the message quotes it, GBK
};

void PrintTo(const RefusedTable& c, std::ostream* os) { *os << c.name; }

class RefusedTableTest : public BuildSheetsTest,
                         public ::testing::WithParamInterface<RefusedTable> {};

// A walk towards a name it never produces would run past every code: refused before anything
// changes.
TEST_P(RefusedTableTest, IsRefusedBeforeTheSheetsAreClearedAndNothingIsWritten) {
    WriteTable(GetParam().text);
    // QImage shares its pixels until one side is written to, so this copy keeps the present
    // contents even if the build paints its own sheets.
    const Sheets before = Built();
    EXPECT_EQ(Build(), QStringLiteral("The last row of \"%1\" must hold the highest key to draw "
                                      "(four upper-case hexadecimal digits, lead byte C0 to FF, "
                                      "trail byte 00 to BF); it holds \"%2\"")
                           .arg(QDir::toNativeSeparators(PathOf("ffff.tbl")),
                                platform::GbkToQString(GetParam().lastName)));
    EXPECT_EQ(prompts.Messages(), QStringList{kStart});
    EXPECT_TRUE(recorder.drawings.empty());
    EXPECT_EQ(Built().a, before.a);
    EXPECT_EQ(Built().b, before.b);
    EXPECT_FALSE(Exported());
}

std::string RandomBytes() {
    std::mt19937 generator(20240601);
    std::string bytes(4096, '\0');
    for (char& byte : bytes) byte = char(1 + generator() % 255);  // no NUL: the whole text counts
    // The last row follows a line break of its own, so its name stays 81 40 whatever the random
    // bytes before it hold.
    return bytes + "\r\n\x81\x40=\xB0\xA1";  // a GBK character as the last name
}

// A single closing line break adds no row, since LowerCase still ends with c001, whereas the
// doubled one in EmptyLastLine leaves an empty last row. A row without an equals sign counts as
// having an empty name. C0C0 and BFBF lie just outside the ranges, one past trail byte BF and one
// below lead byte C0. The walk makes upper-case keys of four digits, so none of these names would
// ever come up.
INSTANTIATE_TEST_SUITE_P(
    LastNames, RefusedTableTest,
    ::testing::Values(RefusedTable{"LowerCase", "C000=\xB0\xA1\r\nc001=\xB0\xA2\r\n", "c001"},
                      RefusedTable{"EmptyLastLine", "C000=\xB0\xA1\r\n\r\n", ""},
                      RefusedTable{"NoEqualsSign", "C000=\xB0\xA1\r\nC001\r\n", ""},
                      RefusedTable{"TrailBeyondBF", "C000=\xB0\xA1\r\nC0C0=\xB0\xA2", "C0C0"},
                      RefusedTable{"LeadBelowC0", "BFBF=\xB0\xA1\r\n", "BFBF"},
                      RefusedTable{"FiveDigits", "C0001=\xB0\xA1\r\n", "C0001"},
                      RefusedTable{"SpaceInKey", "C000=\xB0\xA1\r\nC001 =\xB0\xA2", "C001 "},
                      RefusedTable{"RandomBytes", RandomBytes(), "\x81\x40"}),
    [](const ::testing::TestParamInfo<RefusedTable>& info) { return info.param.name; });

struct NotGbkTable {
    const char* name;
    std::string text;
    const char* said;  // part of the refusal
};

void PrintTo(const NotGbkTable& c, std::ostream* os) { *os << c.name; }

class NotGbkTableTest : public BuildSheetsTest,
                        public ::testing::WithParamInterface<NotGbkTable> {};

// A table that is not GBK text is refused as it is read: nothing is drawn, and the sheets of the
// build before stay, in the window and on the disk.
TEST_P(NotGbkTableTest, IsRefusedBeforeAnythingIsDrawnAndTheLastBuildsSheetsStay) {
    // This build succeeds and puts sheets and files in place that the refusal must leave alone.
    WriteTable(TableRows("C005", false));
    ASSERT_EQ(Build(), QString());
    const Sheets built = Built();
    const std::string sheetA = platform::testing::ReadFixture(PathOf("a.bin"));
    const std::string sheetB = platform::testing::ReadFixture(PathOf("b.bin"));
    recorder.drawings.clear();
    prompts.shown.clear();

    WriteTable(GetParam().text);
    const QString error = Build();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().said))) << error.toStdString();
    EXPECT_EQ(prompts.Messages(), QStringList{kStart});
    EXPECT_TRUE(recorder.drawings.empty());
    EXPECT_EQ(Built().a, built.a);
    EXPECT_EQ(Built().b, built.b);
    EXPECT_TRUE(platform::testing::ReadFixture(PathOf("a.bin")) == sheetA);
    EXPECT_TRUE(platform::testing::ReadFixture(PathOf("b.bin")) == sheetB);
}

// The UTF-8 bytes of 啊, E5 95 8A, read as GBK give the pair E5 95 and then 8A before a carriage
// return, which is no valid trail byte. The ZeroByte text states its length, 9 + 10 + 7 = 26
// bytes, because a string built from the bare literal would end at the zero byte. The message
// counts rows from zero: row 1 is the one of C001.
INSTANTIATE_TEST_SUITE_P(
    Tables, NotGbkTableTest,
    ::testing::Values(
        // 啊 and 阿 saved as UTF-8.
        NotGbkTable{"Utf8", "C000=\xE5\x95\x8A\r\nC001=\xE9\x98\xBF\r\n", "Save it as GBK"},
        NotGbkTable{"ZeroByte",
                    std::string("C000=\xB0\xA1\r\nC001=\xB0\xA2\0\r\nC002=\xB0\xA3", 26),
                    "zero byte in row 1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A bad last name is refused up front, but an empty table is not: the walk starts and reports C000
// before the error. The index -1 is what the last row's place comes to in a list of none, 0 - 1.
TEST_F(BuildSheetsTest, EmptyTableReportsTheFirstCodeAndEndsWithTheIndexError) {
    WriteTable(std::string());
    EXPECT_EQ(Build(), QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(prompts.Messages(), (QStringList{kStart, QStringLiteral("Wrong: C000")}));
    EXPECT_FALSE(Exported());
}

TEST_F(BuildSheetsTest, MissingTableEndsBeforeTheSheetsAreCleared) {
    const Sheets before = Built();
    EXPECT_TRUE(Build().startsWith(QStringLiteral("Cannot open file \"%1\". ")
                                       .arg(QDir::toNativeSeparators(PathOf("ffff.tbl")))));
    EXPECT_EQ(prompts.Messages(), QStringList{kStart});
    EXPECT_EQ(Built().a, before.a);
    EXPECT_FALSE(Exported());
}

TEST_F(BuildSheetsTest, UnreadableTableEndsBeforeTheSheetsAreCleared) {
    // A directory of that name is found but cannot be opened as a file, which gives an unreadable
    // table without touching permissions.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ffff.tbl")));
    EXPECT_TRUE(Build().startsWith(QStringLiteral("Cannot open file \"%1\". ")
                                       .arg(QDir::toNativeSeparators(PathOf("ffff.tbl")))));
    EXPECT_EQ(prompts.Messages(), QStringList{kStart});
    EXPECT_FALSE(Exported());
}

TEST_F(BuildSheetsTest, FailedExportEndsTheBuildWithoutTheEndMessage) {
    WriteTable(TableRows("C001", false));
    testing::WriteFixture(PathOf("a.bin"), "old");
    // The read-only file makes the export fail at SheetA, so the test relies on running as a user
    // whom file permissions bind.
    QFile::setPermissions(PathOf("a.bin"), QFileDevice::ReadOwner);
    EXPECT_EQ(Build(), QStringLiteral("Cannot create file \"%1\". Permission denied")
                           .arg(QDir::toNativeSeparators(PathOf("a.bin"))));
    EXPECT_EQ(prompts.Messages(), QStringList{kStart});
    // The refused write must leave the old bytes, and since a.bin is written first, b.bin is never
    // created.
    EXPECT_EQ(platform::testing::ReadFixture(PathOf("a.bin")), "old");
    EXPECT_FALSE(QFile::exists(PathOf("b.bin")));
}

}  // namespace
}  // namespace glyphkiln
