/*
 * Checks what text drawings result when one code is placed and drawn: the character, font, colour,
 * position and order. Each test puts a GBK character in a build state, sends it through
 * DrawCarriedChar and reads back what the recording painter was asked to draw. PlaceCode comes
 * first and can replace the state's current character; DrawCurrentChar then works from the placed
 * result and is not given the state. That is why some tests look at the state as well as the
 * drawings.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/placed_char.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/special_chars.h"
#include "platform/gbk.h"
#include "platform/testing/qt_printers.h"
#include "sheet_fixtures.h"

namespace glyphkiln {
namespace {

using testing::Drawing;
using testing::RecordingPainter;

// A code without a row, as the window's build takes it: the step with the character carried over,
// then its drawing on the whole sheets.
void DrawCarriedChar(Sheets& sheets, SheetBuildState& state, const GlyphStyle& style,
                     TextPainter& painter, int lead, int trail) {
    // PlaceCode runs even when nothing gets drawn, so the state can change without a drawing. The
    // empty TableDrawings and the row -1 leave the state's character as the only source of text.
    if (const std::optional<PlacedChar> placed =
            PlaceCode(state, TableDrawings{}, -1, style, painter, lead, trail))
        DrawCurrentChar(sheets, *placed, style, painter);
}

struct Offset {
    int dx, dy;
};

// The order of blackCopies matters, since the test compares copy i with drawing i. An empty list
// means the glyph is the sole drawing.
struct ShadowCase {
    ShadowMode mode;
    std::vector<Offset> blackCopies;
};

void PrintTo(const ShadowCase& c, std::ostream* os) { *os << "ShadowMode " << int(c.mode); }

class ShadowPatternTest : public ::testing::TestWithParam<ShadowCase> {};

TEST_P(ShadowPatternTest, DrawsTheBlackCopiesInOrderThenTheGlyphAllShiftedByTheTopMargin) {
    const ShadowCase c = GetParam();
    Sheets sheets;
    GlyphStyle style = testing::TestStyle(c.mode);
    style.topMargin = 3;
    // C062, SheetB column 3 of row 4: the cell's corner is (80, 96).
    SheetBuildState state{platform::Gbk(QStringLiteral("田"))};
    RecordingPainter painter;
    DrawCarriedChar(sheets, state, style, painter, 0xC0, 0x62);

    // Stops the test on a wrong count, so the indexing below and back() stay within the recorded
    // drawings.
    ASSERT_EQ(painter.drawings.size(), c.blackCopies.size() + 1);
    for (std::size_t i = 0; i < c.blackCopies.size(); ++i) {
        const Drawing& d = painter.drawings[i];
        EXPECT_EQ(d.color, kShadowColor);
        // Copies are offset from (80, 99), the cell corner's y of 96 plus the margin of 3. The
        // third copy of mode D, {2, 3}, is thus expected at (82, 102).
        EXPECT_EQ(d.x, 80 + c.blackCopies[i].dx) << "copy " << i;
        EXPECT_EQ(d.y, 99 + c.blackCopies[i].dy) << "copy " << i;
    }
    const Drawing& glyph = painter.drawings.back();
    EXPECT_EQ(glyph.color, kGlyphColor);
    EXPECT_EQ(glyph.canvas, &sheets.b);
    EXPECT_EQ(glyph.x, 80);
    EXPECT_EQ(glyph.y, 99);
    for (const Drawing& d : painter.drawings) EXPECT_EQ(d.text, QStringLiteral("田"));
}

// D and E both begin with C's two copies and differ only in the last two, and F is E without {2,
// 2}, so a mix-up between modes changes a count or an offset.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShadowPatternTest,
    ::testing::Values(ShadowCase{ShadowMode::None, {}}, ShadowCase{ShadowMode::A, {{1, 1}}},
                      ShadowCase{ShadowMode::B, {{2, 2}}},
                      ShadowCase{ShadowMode::C, {{1, 1}, {2, 2}}},
                      ShadowCase{ShadowMode::D, {{1, 1}, {2, 2}, {2, 3}, {3, 2}}},
                      ShadowCase{ShadowMode::E, {{1, 1}, {2, 2}, {1, 2}, {2, 1}}},
                      ShadowCase{ShadowMode::F, {{1, 1}, {1, 2}, {2, 1}}}));

// youYuanFace tells whether the drawing should use the style's youYuanFace family; two variants
// can draw the same character and differ only in this.
struct VariantCase {
    const char16_t* tableChar;
    Variant variant;
    const char16_t* drawn;
    bool youYuanFace;
};

void PrintTo(const VariantCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.tableChar).toStdString() << " with variant " << int(c.variant);
}

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantTest, DrawsTheChosenCharacterAndTheNextCodeInTheGlyphFontAgain) {
    const VariantCase c = GetParam();
    Sheets sheets;
    GlyphStyle style = testing::TestStyle();
    style.glyphFont.setFamily(QStringLiteral("DejaVu Sans"));  // not the "幼圆" stand-in
    // Bold is set so that the comparison below also shows that changing the family keeps the
    // font's other attributes.
    style.glyphFont.setBold(true);
    style.variant = c.variant;
    SheetBuildState state{platform::Gbk(QString::fromUtf16(c.tableChar))};
    RecordingPainter painter;

    DrawCarriedChar(sheets, state, style, painter, kFirstLead, 0);
    EXPECT_EQ(state.currentChar, platform::Gbk(QString::fromUtf16(c.drawn)));
    // The first step left the replaced character in the state, so an ordinary one is put in by
    // hand. Its drawing then shows that a changed font does not carry over to the next code.
    state.currentChar = platform::Gbk(QStringLiteral("啊"));
    DrawCarriedChar(sheets, state, style, painter, kFirstLead, 0);

    ASSERT_EQ(painter.drawings.size(), 2u);
    const Drawing& variant = painter.drawings[0];
    EXPECT_EQ(variant.text, QString::fromUtf16(c.drawn));
    QFont expected = style.glyphFont;
    if (c.youYuanFace) expected.setFamily(style.youYuanFace);
    EXPECT_EQ(variant.font, expected) << variant.font.toString().toStdString();
    EXPECT_EQ(painter.drawings[1].font, style.glyphFont);
}

INSTANTIATE_TEST_SUITE_P(Variants, VariantTest,
                         ::testing::Values(VariantCase{u"窳", Variant::FullInYouYuan, u"晄", true},
                                           VariantCase{u"窳", Variant::Plain, u"晃", false},
                                           VariantCase{u"窳", Variant::Full, u"晄", false},
                                           VariantCase{u"圉", Variant::FullInYouYuan, u"瞭", true},
                                           VariantCase{u"圉", Variant::Plain, u"了", false},
                                           VariantCase{u"圉", Variant::Full, u"瞭", false}));

TEST(DrawCurrentChar, DrawsThePunctuationSetInThePunctuationFontAndTheRestInTheGlyphFont) {
    Sheets sheets;
    GlyphStyle style = testing::TestStyle();
    style.punctuationFont.setPixelSize(15);
    const QString punctuation = QStringLiteral("，。！？…—、‘’（）：《》『』“”·");
    ASSERT_EQ(punctuation.size(), 19);
    // Splitting on an empty string gives every character plus an empty string at each end, which
    // SkipEmptyParts drops. The ASCII comma and full stop are added because they belong with the
    // glyph font, unlike their full-width forms.
    for (const QString& text :
         punctuation.split(QString(), Qt::SkipEmptyParts) + QStringList{",", "啊", "."}) {
        // A fresh state and painter for each text keep the expected count at one drawing.
        SheetBuildState state{platform::Gbk(text)};
        RecordingPainter painter;
        DrawCarriedChar(sheets, state, style, painter, kFirstLead, 0);
        ASSERT_EQ(painter.drawings.size(), 1u);
        const bool isPunctuation = punctuation.contains(text);
        EXPECT_EQ(painter.drawings[0].font, isPunctuation ? style.punctuationFont : style.glyphFont)
            << text.toStdString();
    }
}

TEST(DrawCurrentChar, LongValueIsCutToTheCharactersThatCanLandInItsCell) {
    // Mixed one- and two-byte characters; 48 of them fill the 24-pixel cell twice over.
    const QString unit = QStringLiteral("云A蒂");
    struct Case {
        int units;
        int drawnChars;
    };
    // Two units are 6 characters and pass whole, 16 units are exactly 48 and also pass whole, and
    // 100'000 units are 300'000 characters cut to 48. The limit counts characters, not bytes: 48
    // of them take 80 bytes here.
    for (const Case c : {Case{2, 6}, Case{16, 48}, Case{100'000, 48}}) {
        Sheets sheets;
        SheetBuildState state{platform::Gbk(unit.repeated(c.units))};
        RecordingPainter painter;
        DrawCarriedChar(sheets, state, testing::TestStyle(), painter, kFirstLead, 0);
        ASSERT_EQ(painter.drawings.size(), 1u);
        EXPECT_EQ(painter.drawings[0].text, unit.repeated(c.units).left(c.drawnChars)) << c.units;
    }
}

// Mode D would add four black copies, so an empty list shows that neither shadow nor glyph was
// drawn.
TEST(DrawCurrentChar, CodeWithoutACellDrawsNothingButStillResolvesTheVariant) {
    Sheets sheets;
    const GlyphStyle style = testing::TestStyle(ShadowMode::D);
    // Trail 0x88 is 136, or 6 * 21 + 10, the skip slot between the two sheets' cells; lead 0xD0
    // lies below the sheets.
    for (const auto& [lead, trail] : {std::pair{0xC0, 0x88}, std::pair{0xD0, 0x00}}) {
        SheetBuildState state{platform::Gbk(QStringLiteral("窳"))};
        RecordingPainter painter;
        DrawCarriedChar(sheets, state, style, painter, lead, trail);
        EXPECT_TRUE(painter.drawings.empty()) << CodeKey(lead, trail);
        // A later code without a row would carry this character over, so the replacement has to
        // happen even where there is no cell.
        EXPECT_EQ(state.currentChar, platform::Gbk(QStringLiteral("晃"))) << CodeKey(lead, trail);
    }
}

}  // namespace
}  // namespace glyphkiln
