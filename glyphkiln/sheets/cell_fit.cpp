/*
 * Works out how far a text's ink would spill out of a cell and words the result for the user. The
 * painter first gives the box of pixels covered enough to change the palette index. CellInkOf then
 * only shifts such boxes by the margin and the shadow offsets, so the same boxes can be placed
 * again for another margin without the painter. The message functions read finished OutsideInk
 * lists and keep spilling glyphs apart from spilling shadows.
 */
#include "glyphkiln/sheets/cell_fit.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <array>

#include "glyphkiln/sheets/blend_kernels.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

namespace {

constexpr int kFullCoverage = 255;

// How far a box, placed at (dx, dy) from the cell's top-left corner, reaches past each side.
Overflow OverflowOf(const QRect& box, int dx, int dy) {
    // An empty box has no ink but still has coordinates: a null QRect moved by dx = -1 would have
    // left -1 and count as 1 px past the left side.
    if (box.isEmpty()) return {};
    const QRect placed = box.translated(dx, dy);
    // QRect's right and bottom are the last pixels inside the box, hence kCellSize - 1. In a
    // 24-pixel cell, a box starting at column 3 and 22 wide ends at column 24, so it reaches 24 -
    // 23 = 1 px past.
    return {std::max(0, -placed.left()), std::max(0, -placed.top()),
            std::max(0, placed.right() - (kCellSize - 1)),
            std::max(0, placed.bottom() - (kCellSize - 1))};
}

QRect GlyphInkBox(TextPainter& painter, const QFont& font, const QString& text) {
    // Worked out once, since the search can take up to 255 blends and its answer is the same for
    // every text.
    static const int glyphCoverage = VisibleCoverage(kGlyphColor);
    return painter.InkBox(font, text, glyphCoverage);
}

QRect ShadowInkBox(TextPainter& painter, const QFont& font, const QString& text) {
    static const int shadowCoverage = VisibleCoverage(kShadowColor);
    return painter.InkBox(font, text, shadowCoverage);
}

}  // namespace

CellInk MeasureCellInk(TextPainter& painter, const QFont& font, const QString& text,
                       const GlyphStyle& style) {
    const std::span<const ShadowOffset> shadow = ShadowPattern(style.shadowMode);
    const QRect glyphBox = GlyphInkBox(painter, font, text);
    const QRect shadowBox = shadow.empty() ? QRect() : ShadowInkBox(painter, font, text);
    return CellInkOf(glyphBox, shadowBox, style.topMargin, shadow);
}

InkBoxes MeasureInkBoxes(TextPainter& painter, const QFont& font, const QString& text) {
    return {GlyphInkBox(painter, font, text), ShadowInkBox(painter, font, text)};
}

int Overflow::Most() const { return std::max({left, top, right, bottom}); }

void Overflow::Merge(const Overflow& other) {
    left = std::max(left, other.left);
    top = std::max(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

int VisibleCoverage(QRgb color) {
    // The sheets blend with the same kernel, so the threshold is exact for a pixel drawn once over
    // the background.
    for (int coverage = 1; coverage <= kFullCoverage; ++coverage) {
        // The kernel blends in place, so each try needs a fresh background pixel; a reused one
        // would add up the coverages. ~RGB_MASK sets the alpha byte to 255.
        QRgb pixel = kBackgroundColor | ~RGB_MASK;
        const auto alpha = std::uint8_t(coverage);
        BlendPixelsPlain(&pixel, &alpha, 1, color | ~RGB_MASK);
        if (ColorToPaletteIndex(pixel) != 0) return coverage;
    }
    // Reached when the colour stays at index 0 even at full coverage, so the result is still
    // within 1 to 255.
    return kFullCoverage;
}

CellInk CellInkOf(const QRect& glyphBox, const QRect& shadowBox, int topMargin,
                  std::span<const ShadowOffset> shadow) {
    CellInk ink;
    ink.glyph = OverflowOf(glyphBox, 0, topMargin);
    if (!glyphBox.isEmpty()) ink.glyphBox = glyphBox.translated(0, topMargin);
    // Every copy shifts the same box, and on each side the farthest copy counts, not the sum. For
    // a box ending at column 22, copies at dx 1 and 2 overflow by 0 and 1, so right becomes 1.
    for (const ShadowOffset& offset : shadow) {
        ink.shadow.Merge(OverflowOf(shadowBox, offset.dx, topMargin + offset.dy));
        if (!shadowBox.isEmpty())
            ink.shadowBox |= shadowBox.translated(offset.dx, topMargin + offset.dy);
    }
    return ink;
}

int GlyphsOutside(const std::vector<OutsideInk>& outside) {
    return int(
        std::ranges::count_if(outside, [](const OutsideInk& o) { return o.ink.glyph.Any(); }));
}

int ShadowsOutside(const std::vector<OutsideInk>& outside) {
    // Codes whose glyph spills as well are left out, so no code counts both here and in
    // GlyphsOutside.
    return int(std::ranges::count_if(
        outside, [](const OutsideInk& o) { return !o.ink.glyph.Any() && o.ink.shadow.Any(); }));
}

QString DescribeOverflow(const Overflow& overflow) {
    QStringList sides;
    if (overflow.left > 0) sides << SheetTexts::tr("%1 px past the left edge").arg(overflow.left);
    if (overflow.top > 0) sides << SheetTexts::tr("%1 px past the top edge").arg(overflow.top);
    if (overflow.right > 0)
        sides << SheetTexts::tr("%1 px past the right edge").arg(overflow.right);
    if (overflow.bottom > 0)
        sides << SheetTexts::tr("%1 px past the bottom edge").arg(overflow.bottom);
    return sides.join(QStringLiteral(", "));
}

namespace {

// A code as the user finds it: its key, what its cell shows and how far its glyph reaches out.
QString OutsideLine(const OutsideInk& code) {
    // One arg call with all three strings fills the markers in a single pass; chained calls could
    // replace a "%" marker that is part of the cell's own text.
    return SheetTexts::tr("%1 %2: %3")
        .arg(QString::fromLatin1(code.key), code.text, DescribeOverflow(code.ink.glyph));
}

}  // namespace

QString OutsideInkList(const std::vector<OutsideInk>& outside) {
    QStringList lines;
    for (const OutsideInk& code : outside)
        if (code.ink.glyph.Any()) lines << OutsideLine(code);
    return lines.join(u'\n');
}

QString OutsideInkMessage(const std::vector<OutsideInk>& outside, const QString& fonts, int listed,
                          const QString& remedy) {
    QStringList lines{SheetTexts::tr("Outside the cell: the glyphs of %n code(s) in %1 reach into "
                                     "the next cell, where the game shows them:",
                                     nullptr, GlyphsOutside(outside))
                          .arg(fonts)};
    int shown = 0;
    int more = 0;
    for (const OutsideInk& code : outside) {
        if (!code.ink.glyph.Any()) continue;
        // With 5 spilling glyphs and `listed` 3, three lines are written and `more` ends at 2.
        // Codes with only a shadow outside touch neither counter, so shown + more equals the
        // number in the heading.
        if (shown < listed) {
            lines << OutsideLine(code);
            ++shown;
        } else {
            ++more;
        }
    }
    if (more > 0) lines << SheetTexts::tr("... and %1 more.").arg(more);
    if (!remedy.isEmpty()) lines << remedy;
    return lines.join(QLatin1Char('\r'));
}

QString ShadowsOutsideNote(const std::vector<OutsideInk>& outside) {
    const int shadows = ShadowsOutside(outside);
    if (shadows == 0) return {};
    return SheetTexts::tr(
        "Only the shadow of %n code(s) reaches past the cell, a dark edge in the next "
        "cell; \"glyphkiln check\" names them and the shadows that fit.",
        nullptr, shadows);
}

}  // namespace glyphkiln
