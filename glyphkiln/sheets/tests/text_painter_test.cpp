/*
 * Checks CachedTextPainter against text that QPainter draws itself. The first tests compare
 * finished canvases within a small tolerance per channel, and cover clipping, positions outside
 * the canvas, the required image format and the separation of fonts in the cache. The coverage
 * tests are stricter: they rebuild the expected canvas from the alpha channel of QPainter's own
 * drawing, demand equal pixels, and hold InkBox to the same coverage. Fonts come from TestStyle,
 * so the glyph shapes depend on the faces installed, but both sides of a comparison use the same
 * font.
 */
#include "glyphkiln/sheets/text_painter.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <climits>
#include <span>
#include <vector>

#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/sheets.h"
#include "sheet_fixtures.h"

namespace glyphkiln {
namespace {

constexpr int kCanvasWidth = 64;
constexpr int kCanvasHeight = 48;
// Blending a cached coverage mask may round differently from QPainter's own text blending.
constexpr int kChannelTolerance = 3;

// RGB32 by default, the format TextOut accepts; the death test passes another one.
QImage BlueCanvas(QImage::Format format = QImage::Format_RGB32) {
    QImage canvas(kCanvasWidth, kCanvasHeight, format);
    canvas.fill(kBackgroundColor);
    return canvas;
}

// What the text looks like drawn straight with QPainter, the cell's top-left corner at (x, y).
QImage DrawnByQPainter(QImage canvas, const QFont& font, QRgb color, int x, int y,
                       const QString& text) {
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(QColor(color));
    // drawText takes the baseline, not the top of the cell, hence the added ascent. The metrics
    // are taken for the canvas as device, so that a font sized in points is measured at the
    // resolution it is drawn at.
    painter.drawText(QPoint(x, y + QFontMetrics(font, &canvas).ascent()), text);
    return canvas;
}

// The largest gap in a single colour channel at one pixel, alpha left out: (10, 20, 30) against
// (12, 20, 25) gives 5. The loops follow the size of `a`, so `b` must be at least as large.
int LargestChannelDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

struct TextCase {
    const char* name;
    const char16_t* text;
    QRgb color;
    int x, y;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// The leading :: matters: inside this namespace a plain `testing` means glyphkiln::testing, the
// fixtures.
class CachedTextPainterTest : public ::testing::TestWithParam<TextCase> {};

// The expected image starts from the canvas as the previous pass left it, so each pass measures
// one blend and rounding differences do not add up over the two.
TEST_P(CachedTextPainterTest, DrawsWhatQPainterDrawsClippedToTheCanvas) {
    const TextCase c = GetParam();
    const QFont font = testing::TestStyle().glyphFont;
    const QString text = QString::fromUtf16(c.text);
    CachedTextPainter painter;
    QImage canvas = BlueCanvas();
    // Twice over the same spot: the second drawing comes from the cache and blends again.
    for (int pass = 0; pass < 2; ++pass) {
        const QImage expected = DrawnByQPainter(canvas, font, c.color, c.x, c.y, text);
        painter.TextOut(canvas, font, c.color, c.x, c.y, text);
        // Without this a case that draws nothing would pass, since two untouched canvases are
        // equal.
        ASSERT_NE(expected, BlueCanvas()) << "the case must draw something";
        EXPECT_LE(LargestChannelDifference(canvas, expected), kChannelTolerance) << "pass " << pass;
    }
}

// On the 64 by 48 canvas the cell at (52, 37) has 12 columns and 11 rows left to draw in, and the
// one at (-9, -11) loses its first 9 columns and 11 rows. The names become test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, CachedTextPainterTest,
    ::testing::Values(TextCase{"Hanzi", u"啊", kGlyphColor, 0, 0},
                      TextCase{"Shadow", u"晄", kShadowColor, 3, 5},
                      TextCase{"Punctuation", u"，", kGlyphColor, 10, 2},
                      TextCase{"LongValue", u"田a,", kGlyphColor, 1, 1},
                      TextCase{"OtherColour", u"幻", qRgb(200, 30, 90), 4, 4},
                      TextCase{"ClippedTopLeft", u"圆", kGlyphColor, -9, -11},
                      TextCase{"ClippedBottomRight", u"圆", kGlyphColor, 52, 37}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(CachedTextPainter, LeavesTheCanvasAloneWhenTheTextLiesOutside) {
    const QFont font = testing::TestStyle().glyphFont;
    CachedTextPainter painter;
    QImage canvas = BlueCanvas();
    // The first two points lie just past the bottom and right edges. Those at -30 miss the canvas
    // only while the glyph's ink ends within 30 pixels of its cell's corner. At INT_MAX and
    // INT_MIN, adding a glyph's offset or size in plain int could overflow, so these points
    // exercise the clipping arithmetic.
    const QPoint outside[] = {{0, kCanvasHeight}, {kCanvasWidth, 0},  {-30, 0},     {0, -30},
                              {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MIN, 0}, {0, INT_MAX}};
    for (const QPoint& at : outside)
        painter.TextOut(canvas, font, kGlyphColor, at.x(), at.y(), QStringLiteral("田"));
    EXPECT_EQ(canvas, BlueCanvas());
}

// EXPECT_DEATH runs the call in a child process and matches the text against its error output.
// RGB888 packs a pixel into three bytes where RGB32 uses four.
TEST(CachedTextPainterDeathTest, RefusesACanvasThatIsNotRgb32) {
    const QFont font = testing::TestStyle().glyphFont;
    CachedTextPainter painter;
    QImage canvas = BlueCanvas(QImage::Format_RGB888);
    EXPECT_DEATH(painter.TextOut(canvas, font, kGlyphColor, 0, 0, QStringLiteral("田")),
                 "precondition failed");
}

// Text, colour and position stay the same, so only the font can tell the masks apart. The bold
// font differs from the large one in weight alone, which a cache keyed by text and size would
// miss. The last two rounds come back to fonts whose masks were made before others were added.
TEST(CachedTextPainter, KeepsTheMasksOfEachFontApart) {
    const QFont large = testing::TestStyle().glyphFont;
    QFont small = large;
    small.setPixelSize(11);
    QFont bold = large;
    bold.setBold(true);
    CachedTextPainter painter;
    // Back and forth between fonts, as the sheets and the preview do.
    for (const QFont& font : {large, small, bold, large, small}) {
        QImage canvas = BlueCanvas();
        painter.TextOut(canvas, font, kGlyphColor, 2, 2, QStringLiteral("田"));
        EXPECT_LE(LargestChannelDifference(canvas, DrawnByQPainter(BlueCanvas(), font, kGlyphColor,
                                                                   2, 2, QStringLiteral("田"))),
                  kChannelTolerance)
            << font.toString().toStdString();
    }
}

// The text's coverage as QPainter's text layout draws it in white on a transparent image, in its
// alpha channel.
QImage QPainterCoverage(QSize size, const QFont& font, int x, int y, const QString& text) {
    QImage coverage(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and those the text does not touch must read as
    // coverage 0.
    coverage.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is returned.
        QPainter painter(&coverage);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(x, y + QFontMetrics(font, &coverage).ascent()), text);
    }
    return coverage;
}

// What the sheets held when every text went through QPainter's text layout: its coverage blended
// in the colour as (colour * coverage + under * (255 - coverage) + 127) / 255 per channel.
QImage BlendedFromQPainterCoverage(QImage canvas, const QFont& font, QRgb color, int x, int y,
                                   const QString& text) {
    const QImage coverage = QPainterCoverage(canvas.size(), font, x, y, text);
    // Adding 127 rounds to the nearest value: colour 100 over 0 at coverage 2 gives (200 + 127) /
    // 255 = 1, where plain division would give 0. Coverage 0 returns `under` and 255 returns
    // `color` unchanged.
    const auto blend = [](int color, int under, int alpha) {
        return (color * alpha + under * (255 - alpha) + 127) / 255;
    };
    for (int row = 0; row < canvas.height(); ++row)
        for (int column = 0; column < canvas.width(); ++column) {
            const int alpha = qAlpha(coverage.pixel(column, row));
            const QRgb under = canvas.pixel(column, row);
            canvas.setPixel(column, row,
                            qRgb(blend(qRed(color), qRed(under), alpha),
                                 blend(qGreen(color), qGreen(under), alpha),
                                 blend(qBlue(color), qBlue(under), alpha)));
        }
    return canvas;
}

// `size` counts points when `inPoints` is set and pixels otherwise.
struct FontCase {
    const char* name;
    int size;
    bool inPoints;  // a point size scales with the resolution of the image drawn on
    bool bold;
    bool italic;
};

void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class CachedTextPainterCoverageTest : public ::testing::TestWithParam<FontCase> {};

// The box of the pixels of at least `minCoverage`, pixel by pixel, from `origin`.
QRect BoxOfCoverage(const QImage& coverage, int minCoverage, QPoint origin) {
    // Starts null, and uniting with a null rectangle yields the other one, so the first pixel
    // found sets the box and it stays null when none qualifies. Pixels at (5, 4) and (8, 9) seen
    // from origin (3, 2) give left 2, top 2, width 4 and height 6.
    QRect box;
    for (int y = 0; y < coverage.height(); ++y)
        for (int x = 0; x < coverage.width(); ++x)
            if (qAlpha(coverage.pixel(x, y)) >= minCoverage)
                box |= QRect(x - origin.x(), y - origin.y(), 1, 1);
    return box;
}

// Equality is exact here, unlike the tolerance above, because the expected canvas uses the same
// blending formula. Each text is drawn in the shadow colour and then in the glyph colour by one
// painter, so a mask that carried a colour would fail the second drawing.
TEST_P(CachedTextPainterCoverageTest, BlendsExactlyTheCoverageOfQPaintersTextLayout) {
    const FontCase c = GetParam();
    QFont font = testing::TestStyle().glyphFont;
    // Setting one kind of size cancels the other in QFont, so only the unit under test is in
    // force.
    if (c.inPoints)
        font.setPointSize(c.size);
    else
        font.setPixelSize(c.size);
    font.setBold(c.bold);
    font.setItalic(c.italic);
    // Lone characters of the face, drawn by glyph index; several characters, and characters only
    // a fallback face has (U+2C65, U+263A), through the text layout.
    const QString texts[] = {u"啊"_qs,   u"，"_qs,     u"g"_qs,      u"W"_qs,
                             u"田a,"_qs, u"\u2C65"_qs, u"\u263A"_qs, u"晄\u263A"_qs};
    // A new painter for each round, so that masks made on demand in the first cannot serve the
    // prepared one.
    for (const bool prepared : {false, true}) {
        CachedTextPainter painter;
        if (prepared) {
            std::vector<TextRequest> requests;
            for (const QString& text : texts) requests.push_back({font, text});
            painter.Prepare(requests);
        }
        for (const QString& text : texts) {
            for (const QRgb color : {kShadowColor, kGlyphColor}) {
                QImage canvas = BlueCanvas();
                const QImage expected =
                    BlendedFromQPainterCoverage(canvas, font, color, 3, 2, text);
                painter.TextOut(canvas, font, color, 3, 2, text);
                ASSERT_NE(expected, BlueCanvas()) << "the case must draw something";
                EXPECT_EQ(canvas, expected)
                    << text.toStdString() << (prepared ? ", prepared" : ", drawn on demand");
            }
            // The ink box at each least coverage, the faintest and the strongest included, on an
            // image large enough for every case's ink.
            const QImage coverage = QPainterCoverage(QSize(256, 128), font, 3, 2, text);
            // A least coverage of 0 must act like 1, as otherwise the box would be the whole
            // image; 256 is above any alpha value, so the null rectangle is expected. Drawing at
            // (3, 2) leaves some room for ink left of or above the cell, which shows up as
            // negative box coordinates.
            for (const int least : {0, 1, 2, 64, 128, 200, 255, 256})
                EXPECT_EQ(painter.InkBox(font, text, least),
                          BoxOfCoverage(coverage, std::max(least, 1), QPoint(3, 2)))
                    << text.toStdString() << " at " << least
                    << (prepared ? ", prepared" : ", drawn on demand");
        }
    }
}

// The last case is sized in points: at 96 dots per inch, 16 points come to 16 * 96 / 72, about
// 21.3 pixels.
INSTANTIATE_TEST_SUITE_P(Fonts, CachedTextPainterCoverageTest,
                         ::testing::Values(FontCase{"Regular21", 21, false, false, false},
                                           FontCase{"BoldItalic17", 17, false, true, true},
                                           FontCase{"Regular33", 33, false, false, false},
                                           FontCase{"Italic9", 9, false, false, true},
                                           FontCase{"Regular16Points", 16, true, false, false}),
                         [](const ::testing::TestParamInfo<FontCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace glyphkiln
