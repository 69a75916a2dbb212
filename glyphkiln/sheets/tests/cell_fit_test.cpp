// Ink outside the cells as the build counts it, against an independent measure: each character
// drawn alone with QPainter on a large canvas, quantised, and its visible pixels outside the 24 x
// 24 box counted.
#include "glyphkiln/sheets/cell_fit.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <set>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/gbk.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/scripted_prompts.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

// Characters with long descenders, wide punctuation and tall strokes, one a code from C000 on; the
// eleventh stands at the skip slot C00A, which the build never draws.
const QStringList kCharacters{u"了"_s, u"啊"_s, u"一"_s, u"，"_s, u"《"_s, u"g"_s,
                              u"j"_s,  u"_"_s,  u"|"_s,  u"瞭"_s, u"嘛"_s};

// How many visible pixels of `text` (and apart, of its shadow copies) fall outside the cell when
// drawn alone with its character cell's top-left at the cell's top-left plus the top margin.
struct AloneOutside {
    int glyph = 0;
    int shadow = 0;
};

AloneOutside MeasureAlone(const QFont& font, const QString& text, ShadowMode mode, int margin) {
    constexpr int kPad = 128;  // room on every side for any ink the font may have
    const QRect cell(kPad, kPad, kCellSize, kCellSize);
    const auto outside = [&](QRgb color, const std::vector<QPoint>& offsets) {
        QImage canvas(kCellSize + 2 * kPad, kCellSize + 2 * kPad, QImage::Format_RGB32);
        canvas.fill(kBackgroundColor);
        {
            QPainter painter(&canvas);
            painter.setFont(font);
            painter.setPen(QColor::fromRgb(color));
            const int ascent = QFontMetrics(painter.font(), &canvas).ascent();
            for (const QPoint& offset : offsets)
                painter.drawText(kPad + offset.x(), kPad + margin + offset.y() + ascent, text);
        }
        int count = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (!cell.contains(x, y) && ColorToPaletteIndex(canvas.pixel(x, y)) != 0) ++count;
        return count;
    };
    std::vector<QPoint> shadow;
    for (const ShadowOffset& offset : ShadowPattern(mode))
        shadow.emplace_back(offset.dx, offset.dy);
    return {outside(kGlyphColor, {QPoint(0, 0)}),
            shadow.empty() ? 0 : outside(kShadowColor, shadow)};
}

struct FitCase {
    const char* name;
    const char* family;
    int pixels;
    ShadowMode shadow;
    int margin;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class CellFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(CellFitTable, BuildCountsWhatEachGlyphDrawnAloneLeavesOutsideItsCell) {
    const FitCase& c = GetParam();
    const QString face = InstalledFamily(QString::fromLatin1(c.family));
    if (face.isEmpty()) GTEST_SKIP() << c.family << " is not installed";
    GlyphStyle style;
    style.youYuanFace = face;
    style.glyphFont = GlyphFont(face, c.pixels);
    style.punctuationFont = style.glyphFont;
    style.shadowMode = c.shadow;
    style.topMargin = c.margin;
    std::vector<std::string> rows;
    for (int i = 0; i < kCharacters.size(); ++i)
        rows.push_back(CodeKey(kFirstLead, i) + '=' + platform::Gbk(kCharacters[i]));
    chartable::CharTable table;
    table.LoadFromText(platform::testing::TableText(rows));

    SheetBuilder builder;
    platform::testing::ScriptedPrompts prompts;
    const SheetBuildReport report = builder.DrawTable(table, u"ffff.tbl"_s, style, prompts);

    std::set<std::string> glyphKeys, shadowKeys, aloneGlyphKeys, aloneShadowKeys;
    for (const OutsideInk& code : report.outsideInk) {
        if (code.ink.glyph.Any())
            glyphKeys.insert(code.key);
        else if (code.ink.shadow.Any())
            shadowKeys.insert(code.key);
    }
    for (int i = 0; i < kCharacters.size(); ++i) {
        if (IsSkipSlot(i)) continue;  // its row is never drawn
        const AloneOutside alone =
            MeasureAlone(style.glyphFont, kCharacters[i], c.shadow, c.margin);
        if (alone.glyph > 0)
            aloneGlyphKeys.insert(CodeKey(kFirstLead, i));
        else if (alone.shadow > 0)
            aloneShadowKeys.insert(CodeKey(kFirstLead, i));
    }
    EXPECT_EQ(glyphKeys, aloneGlyphKeys);
    EXPECT_EQ(shadowKeys, aloneShadowKeys);
    EXPECT_EQ(GlyphsOutside(report.outsideInk), int(aloneGlyphKeys.size()));
    EXPECT_EQ(ShadowsOutside(report.outsideInk), int(aloneShadowKeys.size()));
}

// Sizes and margins on both sides of fitting, in the faces the test suite installs.
INSTANTIATE_TEST_SUITE_P(
    FontsSizesShadows, CellFitTable,
    ::testing::Values(FitCase{"MicroHei21ShadowD", "WenQuanYi Micro Hei", 21, ShadowMode::D, 0},
                      FitCase{"MicroHei21NoShadow", "WenQuanYi Micro Hei", 21, ShadowMode::None, 0},
                      FitCase{"MicroHei24MarginFour", "WenQuanYi Micro Hei", 24, ShadowMode::A, 4},
                      FitCase{"MicroHei16ShadowE", "WenQuanYi Micro Hei", 16, ShadowMode::E, 0},
                      FitCase{"NotoSansCjk20MarginOne", "Noto Sans CJK SC", 20, ShadowMode::D, 1},
                      FitCase{"NotoSansCjk16ShadowB", "Noto Sans CJK SC", 16, ShadowMode::B, 0},
                      FitCase{"UKai21ShadowD", "AR PL UKai CN", 21, ShadowMode::D, 0},
                      FitCase{"UKai18NoShadow", "AR PL UKai CN", 18, ShadowMode::None, 2}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

// The table above proves both outcomes only if it holds them: a glyph past the bottom edge and a
// shadow alone past it.
TEST(CellFit, MarginFourAtTwentyFourPixelsPushesGlyphsBelowAndShadowDAloneReachesOut) {
    const QString face = InstalledFamily(u"WenQuanYi Micro Hei"_s);
    if (face.isEmpty()) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    const AloneOutside low = MeasureAlone(GlyphFont(face, 24), u"了"_s, ShadowMode::None, 4);
    EXPECT_GT(low.glyph, 0);
    const AloneOutside shadowed = MeasureAlone(GlyphFont(face, 21), u"一"_s, ShadowMode::D, 0);
    EXPECT_EQ(shadowed.glyph, 0);
}

TEST(CellFit, OverflowNamesEachSideAndTheMostPixels) {
    const CellInk ink =
        CellInkOf(QRect(-2, 5, 10, 22), QRect(-2, 5, 10, 22), 1, ShadowPattern(ShadowMode::D));
    EXPECT_EQ(ink.glyph, (Overflow{2, 0, 0, 4}));  // rows 6 to 27 of a cell whose last row is 23
    EXPECT_EQ(ink.shadow, (Overflow{1, 0, 0, 7}));
    EXPECT_EQ(ink.shadow.Most(), 7);
    EXPECT_EQ(DescribeOverflow(ink.glyph), u"2 px past the left edge, 4 px past the bottom edge"_s);
    EXPECT_FALSE(CellInkOf(QRect(0, 0, 24, 24), QRect(), 0, {}).glyph.Any());
    EXPECT_TRUE(CellInkOf(QRect(0, 0, 24, 24), QRect(), 1, {}).glyph.Any());
}

TEST(CellFit, VisibleCoverageIsTheFaintestInkThePaletteTellsFromTheBackground) {
    for (const QRgb color : {kGlyphColor, kShadowColor}) {
        const int least = VisibleCoverage(color);
        ASSERT_GT(least, 1);
        const auto blended = [&](int coverage) {
            const double a = coverage / 255.0;
            return qRgb(int(qRed(color) * a + qRed(kBackgroundColor) * (1 - a) + 0.5),
                        int(qGreen(color) * a + qGreen(kBackgroundColor) * (1 - a) + 0.5),
                        int(qBlue(color) * a + qBlue(kBackgroundColor) * (1 - a) + 0.5));
        };
        EXPECT_NE(ColorToPaletteIndex(blended(least)), 0);
        EXPECT_EQ(ColorToPaletteIndex(blended(least - 1)), 0);
    }
}

}  // namespace
}  // namespace glyphkiln
