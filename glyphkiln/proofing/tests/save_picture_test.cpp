// A save's names drawn from the sheets: how a name field is cut into characters and placed.
#include "glyphkiln/proofing/save_picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/testing/qt_printers.h"
#include "rosterpen/saveslot/save_layout.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

// What a name's place holds: a sheet's cell, one of the game's Latin letters (a blank draws
// nothing), or nothing.
enum class Piece { Cell, Letter, Blank, Empty };

struct Placed {
    Piece piece;
    int x;  // from the names' left edge
};

struct FieldCase {
    const char* name;
    std::string field;  // Cloud's name field, up to its terminator
    int spacing;
    std::vector<Placed> pieces;
    int width;  // of the names, right of the labels
    QStringList notes;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

const QString kLatinNote =
    u"The game's Latin letters are drawn in grey in a plain face, not from the sheets, which hold "
    u"none."_s;

class SaveNameField : public ::testing::TestWithParam<FieldCase> {};

// Every cell of these sheets is solid glyph white, so a drawn cell is a white square wherever its
// code points; the Latin letters are the only grey.
TEST_P(SaveNameField, IsCutAsTheGameReadsItAndPlaced) {
    const FieldCase& c = GetParam();
    std::string save(rosterpen::kSaveFileBytes, '\xFF');
    save.replace(rosterpen::NameFieldOffset(1, 0), c.field.size(), c.field);
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    sheet.fill(kGlyphColor);
    const chartable::CharTable table({"C101=\xB0\xA1"});

    const SaveNamesPicture picture =
        PictureOfSaveNames(save, {1}, false, &table, sheet, sheet, c.spacing);
    EXPECT_EQ(picture.notes, c.notes);
    ASSERT_EQ(picture.image.width(), kSaveNamesLeft + c.width);
    const QImage line = picture.image.copy(kSaveNamesLeft, 0, c.width, kCellSize)
                            .convertToFormat(QImage::Format_RGB32);

    // Each pixel's colour as the expected pieces call for it: a later piece over an earlier one.
    QImage expected(line.size(), QImage::Format_RGB32);
    expected.fill(kBackgroundColor);
    for (const Placed& placed : c.pieces) {
        if (placed.piece != Piece::Cell) continue;
        for (int y = 0; y < kCellSize; ++y)
            for (int x = placed.x; x < placed.x + kCellSize; ++x)
                expected.setPixel(x, y, kGlyphColor);
    }
    for (int y = 0; y < line.height(); ++y)
        for (int x = 0; x < line.width(); ++x) {
            const QRgb drawn = line.pixel(x, y);
            if (expected.pixel(x, y) == kGlyphColor || drawn == kGlyphColor)
                ASSERT_EQ(drawn, expected.pixel(x, y)) << "x " << x << ", y " << y;
            else
                ASSERT_TRUE(drawn == kBackgroundColor || drawn == kSaveLatinColor)
                    << "x " << x << ", y " << y;
        }
    // A letter's grey stays in its half-width place and is not lost; a blank draws nothing.
    for (const Placed& placed : c.pieces) {
        if (placed.piece == Piece::Cell) continue;
        int grey = 0;
        const int width = placed.piece == Piece::Empty ? kCellSize : kSaveLatinWidth;
        for (int y = 0; y < kCellSize; ++y)
            for (int x = placed.x; x < placed.x + width && x < line.width(); ++x)
                grey += line.pixel(x, y) == kSaveLatinColor;
        EXPECT_EQ(grey > 0, placed.piece == Piece::Letter) << "the piece at x " << placed.x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SaveNameField,
    ::testing::Values(
        // The game's own names: each byte up to 0x5E is a letter, the ASCII character 0x20 above.
        FieldCase{"LatinName",
                  "\x23\x4C\x4F\x55\x44",  // "CLOUD"
                  0,
                  {{Piece::Letter, 0},
                   {Piece::Letter, 12},
                   {Piece::Letter, 24},
                   {Piece::Letter, 36},
                   {Piece::Letter, 48}},
                  60,
                  {kLatinNote}},
        FieldCase{"BlankBetweenLetters",
                  std::string("\x32\x45\x44\x00\x38", 5),  // "RED X"
                  0,
                  {{Piece::Letter, 0},
                   {Piece::Letter, 12},
                   {Piece::Letter, 24},
                   {Piece::Blank, 36},
                   {Piece::Letter, 48}},
                  60,
                  {kLatinNote}},
        FieldCase{
            "OnlyBlanks", std::string(2, '\0'), 0, {{Piece::Blank, 0}, {Piece::Blank, 12}}, 24, {}},
        // A cell's place is 24 pixels and the spacing; a letter's half a cell, whatever the
        // spacing.
        FieldCase{"CodesThenALetter",
                  "\xC1\x01\xC1\x01\x23",
                  -2,
                  {{Piece::Cell, 0}, {Piece::Cell, 22}, {Piece::Letter, 44}},
                  56,
                  {kLatinNote}},
        FieldCase{"ALetterThenACode",
                  "\x23\xC1\x01",
                  0,
                  {{Piece::Letter, 0}, {Piece::Cell, 12}},
                  36,
                  {kLatinNote}},
        // 0x5E ("~") is the last letter; 0x5F starts a two-byte code, here one without a cell.
        FieldCase{
            "LastLetterAndTheFirstCodeByte",
            "\x5E\x5F\x23",
            0,
            {{Piece::Letter, 0}, {Piece::Empty, 12}},
            36,
            {u"Slot 1, Cloud: codes without a cell on the sheets, left empty: 5F23"_s, kLatinNote}},
        FieldCase{"CodeCutShortByTheTerminator",
                  "\xC1\x01\xC1",
                  0,
                  {{Piece::Cell, 0}, {Piece::Empty, 24}},
                  48,
                  {u"Slot 1, Cloud: codes without a cell on the sheets, left empty: C1"_s}},
        FieldCase{"CodeWithoutARow",
                  "\xC1\x02",
                  0,
                  {{Piece::Cell, 0}},
                  24,
                  {u"Slot 1, Cloud: codes no row of the table holds, drawn as the sheets hold "
                   u"them: C102"_s}},
        FieldCase{"Empty", "", 0, {}, 0, {}}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

}  // namespace
}  // namespace glyphkiln
