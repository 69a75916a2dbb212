#include "glyphkiln/window/preview.h"

#include <gtest/gtest.h>

#include <QPoint>
#include <algorithm>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

// Written out here instead of taken from the code under test, so a changed colour there makes the
// tests fail.
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);

using Points = std::set<std::pair<int, int>>;

/// Records every text drawing and marks the cell's top-left pixel in its colour, so positions
/// show up as single pixels.
class MarkerPainter : public TextPainter {
public:
    struct Call {
        QRgb color;
        int x;
        int y;
        QString text;
        bool operator==(const Call&) const = default;
    };
    void TextOut(QImage& canvas, const QFont&, QRgb color, int x, int y,
                 const QString& text) override {
        // Recorded even when the position lies outside the canvas; only the pixel needs the bounds
        // check, since setPixel requires a valid coordinate. A later drawing at the same spot
        // replaces the earlier marker.
        calls.push_back({color, x, y, text});
        if (canvas.rect().contains(x, y)) canvas.setPixel(x, y, color);
    }
    std::vector<Call> calls;
};

// Matches the whole value including alpha, which works because an RGB32 picture reads back as
// opaque, just as qRgb builds its colours.
Points PixelsOf(const QImage& strip, QRgb color) {
    Points found;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x)
            if (strip.pixel(x, y) == color) found.insert({x, y});
    return found;
}

struct MarkerCase {
    ShadowMode shadowMode;
    int topMargin;
    int previewSpacing;
    Points white;
    Points black;
};

class PreviewMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(PreviewMarkers, CharactersStandAtTheirPitchAndMarginOverTheFixedCell) {
    const MarkerCase& c = GetParam();
    QImage strip;
    MarkerPainter painter;
    // The strip is still null here, so each case also covers its creation at the fixed size.
    DrawPreview(strip, QFont(), c.shadowMode, c.topMargin, c.previewSpacing, painter);

    // Must stop the test on failure, because the loops below read pixels up to this size.
    ASSERT_EQ(strip.size(), QSize(kStripWidth, kStripHeight));
    EXPECT_EQ(PixelsOf(strip, kWhite), c.white);
    EXPECT_EQ(PixelsOf(strip, kBlack), c.black);
    // The cell stays at the top-left 24 x 24 whatever the margin; the rest of the strip is red.
    for (int y = 0; y < kStripHeight; ++y)
        for (int x = 0; x < kStripWidth; ++x) {
            if (c.white.count({x, y}) || c.black.count({x, y})) continue;
            const bool inCell = x < 24 && y < 24;
            // Ends at the first wrong pixel, so a misplaced cell does not report up to 3300
            // failures.
            ASSERT_EQ(strip.pixel(x, y), inCell ? kBlue : kRed) << x << "," << y;
        }
}

// White points are k * (24 + spacing) across and the margin down: spacing 2 gives 0, 26, 52 and
// 78. Black points add each shadow offset: for the second glyph at pitch 24 and margin 4, the
// offset (2,3) gives (26, 7). Four glyphs with four offsets make 16 black points.
INSTANTIATE_TEST_SUITE_P(
    Positions, PreviewMarkers,
    ::testing::Values(
        MarkerCase{ShadowMode::None, 0, 0, {{0, 0}, {24, 0}, {48, 0}, {72, 0}}, {}},
        MarkerCase{ShadowMode::None, 0, -12, {{0, 0}, {12, 0}, {24, 0}, {36, 0}}, {}},
        MarkerCase{ShadowMode::None, 0, -4, {{0, 0}, {20, 0}, {40, 0}, {60, 0}}, {}},
        MarkerCase{ShadowMode::None, 2, 2, {{0, 2}, {26, 2}, {52, 2}, {78, 2}}, {}},
        // "D" with margin 4: copies at (1,1), (2,2), (2,3), (3,2) below and right of each glyph.
        MarkerCase{ShadowMode::D,
                   4,
                   0,
                   {{0, 4}, {24, 4}, {48, 4}, {72, 4}},
                   {{1, 5},
                    {2, 6},
                    {2, 7},
                    {3, 6},
                    {25, 5},
                    {26, 6},
                    {26, 7},
                    {27, 6},
                    {49, 5},
                    {50, 6},
                    {50, 7},
                    {51, 6},
                    {73, 5},
                    {74, 6},
                    {74, 7},
                    {75, 6}}}));

TEST(Preview, DrawsEveryShadowOffsetForAllFourCharactersBeforeTheWhiteOnes) {
    QImage strip;
    MarkerPainter painter;
    DrawPreview(strip, QFont(), ShadowMode::C, 1, -2, painter);  // "C": (1,1) then (2,2)

    const QString chars[] = {u"最"_s, u"终"_s, u"幻"_s, u"想"_s};
    std::vector<MarkerPainter::Call> expected;
    // The pitch is 24 - 2 = 22 and the margin 1, so the second character's (2,2) copy is expected
    // at (24, 3). Comparing the lists in sequence checks the order too: eight black calls, then
    // four white.
    for (const auto& [color, dx, dy] :
         {std::tuple{kBlack, 1, 1}, std::tuple{kBlack, 2, 2}, std::tuple{kWhite, 0, 0}})
        for (int k = 0; k < 4; ++k) expected.push_back({color, k * 22 + dx, 1 + dy, chars[k]});
    EXPECT_EQ(painter.calls, expected);
}

// Real glyphs through the sheets' painter: white strokes, no black without a shadow, and each
// character's strokes starting where the same character drawn alone at its pitch starts.
TEST(Preview, RealGlyphsStartAtTheirPitch) {
    const QFont font = DefaultGlyphFont(ResolveYouYuanFace());
    CachedTextPainter painter;
    QImage strip;
    DrawPreview(strip, font, ShadowMode::None, 0, 0, painter);
    EXPECT_TRUE(PixelsOf(strip, kBlack).empty());

    const QString chars[] = {u"最"_s, u"终"_s, u"幻"_s, u"想"_s};
    for (int k = 0; k < 4; ++k) {
        QImage alone(kStripWidth, kStripHeight, QImage::Format_RGB32);
        alone.fill(kRed);
        painter.TextOut(alone, font, kWhite, 24 * k, 0, chars[k]);
        int firstAlone = -1;
        int firstInStrip = -1;
        // Goes column by column through the character's own 24 pixels, so the first hit is its
        // leftmost white stroke, and stops once both pictures have one.
        for (int x = 24 * k; x < 24 * (k + 1) && (firstAlone < 0 || firstInStrip < 0); ++x)
            for (int y = 0; y < kStripHeight; ++y) {
                if (firstAlone < 0 && alone.pixel(x, y) == kWhite) firstAlone = x;
                if (firstInStrip < 0 && strip.pixel(x, y) == kWhite) firstInStrip = x;
            }
        // Without this, a character with no white pixel in either picture would leave both values
        // at -1 and pass the comparison below.
        ASSERT_GE(firstAlone, 24 * k) << "no white stroke for character " << k;
        EXPECT_EQ(firstInStrip, firstAlone) << "character " << k;
    }

    DrawPreview(strip, font, ShadowMode::D, 0, 0, painter);
    EXPECT_FALSE(PixelsOf(strip, kBlack).empty());

    // The widest spacing and the lowest margin: what passes the strip's edges is clipped.
    DrawPreview(strip, font, ShadowMode::D, 4, 2, painter);
    ASSERT_EQ(strip.size(), QSize(kStripWidth, kStripHeight));
    const Points white = PixelsOf(strip, kWhite);
    // The pitch is now 26, so the fourth character starts at 78, while the third one's cell ends
    // at 75. White from 78 on therefore shows that the last character is still drawn.
    EXPECT_TRUE(
        std::any_of(white.begin(), white.end(), [](const auto& p) { return p.first >= 78; }));
}

}  // namespace
}  // namespace glyphkiln
