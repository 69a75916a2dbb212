#pragma once

#include <QRect>
#include <QRgb>
#include <QString>
#include <span>
#include <string>
#include <vector>

#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {

/// How far ink reaches past each side of a 24 x 24 cell, in pixels; 0 where it stays inside.
struct Overflow {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    /// The most pixels past any side.
    int Most() const;
    /// Each side the larger of the two.
    void Merge(const Overflow& other);
    bool operator==(const Overflow&) const = default;
};

/// Where the ink of one code's drawing lies against its cell: the white glyph's and that of its
/// black shadow copies, as the pixels past each side and as boxes relative to the cell's top-left
/// corner (the shadow's box holding every copy; empty boxes where there is no such ink).
struct CellInk {
    Overflow glyph;
    Overflow shadow;
    QRect glyphBox;
    QRect shadowBox;
};

/// A code whose glyph or shadow reaches past its cell.
struct OutsideInk {
    std::string key;  // the table key, such as "C0A5"
    CellInk ink;
    QString text;  // what its cell shows
};

/// The least coverage (1 to 255) at which `color` drawn over the sheets' background changes the
/// pixel's palette index: fainter pixels leave the background as the game sees it.
int VisibleCoverage(QRgb color);

/// How the ink boxes of a text overflow a cell when drawn there with the top margin and shadow
/// pattern: `glyphBox` and `shadowBox` are relative to the top-left of the text's character cell,
/// at the glyph colour's and the shadow colour's visible coverage.
CellInk CellInkOf(const QRect& glyphBox, const QRect& shadowBox, int topMargin,
                  std::span<const ShadowOffset> shadow);

/// Where the ink of `text` drawn in `font` with the style's margin and shadow lies against its
/// cell, from the painter's coverage at the pixels that change the sheet's palette index.
CellInk MeasureCellInk(TextPainter& painter, const QFont& font, const QString& text,
                       const GlyphStyle& style);

/// The two boxes MeasureCellInk places: the text's ink at the glyph colour's and at the shadow
/// colour's visible coverage, relative to the top-left of its character cell. Every margin and
/// shadow pattern places the same boxes.
struct InkBoxes {
    QRect glyph;
    QRect shadow;
};
InkBoxes MeasureInkBoxes(TextPainter& painter, const QFont& font, const QString& text);

/// The codes whose glyph ink leaves the cell, and those where only the shadow does.
int GlyphsOutside(const std::vector<OutsideInk>& outside);
int ShadowsOutside(const std::vector<OutsideInk>& outside);

/// One line naming a code's outside ink: its key and, per side, the pixels past the cell.
QString DescribeOverflow(const Overflow& overflow);

/// The message of a build whose glyph ink leaves cells: how many codes, in which font, the first
/// `listed` of them one a line with the character its cell shows (lone carriage returns between
/// lines), how many more, then `remedy`, what would keep them inside.
QString OutsideInkMessage(const std::vector<OutsideInk>& outside, const QString& fonts, int listed,
                          const QString& remedy = {});

/// Every code whose glyph ink leaves its cell, one a line: the whole list for a message's details.
QString OutsideInkList(const std::vector<OutsideInk>& outside);

/// One line for the end of a build whose shadows alone leave some cells: how many codes, and that
/// check says more; empty when no shadow leaves its cell alone.
QString ShadowsOutsideNote(const std::vector<OutsideInk>& outside);

}  // namespace glyphkiln
