#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <utility>

#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/char_drawing.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {

/// What a walk carries from code to code, and a window's builder from build to build.
struct SheetBuildState {
    // GBK bytes. Never reset between builds: a build whose first key is missing from the table
    // draws the last character of the build before.
    std::string currentChar;
};

/// A character placed in its cell: what the walk draws for one code, and where its ink lies
/// against the cell (measured from the painter's coverage, before a canvas clips it or a later
/// cell covers it).
struct PlacedChar {
    SheetCell cell;
    QFont font;
    QString text;
    CellInk ink;
};

/// The walk's step for one code, the one every pass over the codes takes (the window's build, a
/// command's, check and the cell-ink measure): the current character becomes the drawing of the
/// code's row, `row` of `drawings`, or for a code without a row (-1) the character carried over,
/// resolved again; then it is placed in the code's cell and its ink measured. None for a code
/// without a cell (a skip slot, or below the sheets).
std::optional<PlacedChar> PlaceCode(SheetBuildState& state, const TableDrawings& drawings, int row,
                                    const GlyphStyle& style, TextPainter& painter, int lead,
                                    int trail);

/// The sheet build's walk over the table, each code taken by PlaceCode:
/// `visit(key, row, keyMissing, placed)`, `row` the index of the key's row or -1. A code the table
/// lacks outside a skip slot is missing, and its cell gets the character before again; a skip slot
/// without a row empties the current character.
template <typename Visit>
void WalkPlacedCodes(const chartable::CharTable& table, const TableDrawings& drawings,
                     const GlyphStyle& style, TextPainter& painter, SheetBuildState& state,
                     Visit&& visit) {
    ForEachWalkCode(table, [&](int lead, int trail, const std::string& key, int index) {
        const bool keyMissing = index == -1 && !IsSkipSlot(trail);
        if (index == -1 && !keyMissing) state.currentChar.clear();
        visit(key, index, keyMissing,
              PlaceCode(state, drawings, index, style, painter, lead, trail));
    });
}

/// Calls `draw(color, x, y)` for each copy a character whose cell's top-left corner is at (x, y) is
/// drawn as, in drawing order: the shadow's copies, then the glyph, each with the corner of the
/// cell it is drawn in as TextOut takes it.
template <typename Draw>
void ForEachCopy(const GlyphStyle& style, int x, int y, Draw draw) {
    const int top = y + style.topMargin;
    for (const ShadowOffset& offset : ShadowPattern(style.shadowMode))
        draw(kShadowColor, x + offset.dx, top + offset.dy);
    draw(kGlyphColor, x, top);
}

/// Draws the shadow copies, then the glyph, of a placed character on `canvas`, whose top row is
/// row `canvasTop` of the character's sheet.
void DrawPlacedChar(QImage& canvas, int canvasTop, const PlacedChar& placed,
                    const GlyphStyle& style, TextPainter& painter);

/// Draws a placed character into its cell on whichever of the whole sheets holds it.
void DrawCurrentChar(Sheets& sheets, const PlacedChar& placed, const GlyphStyle& style,
                     TextPainter& painter);

/// The first and last rows of its sheet that drawing a placed character may change, from the box
/// the painter gives at coverage 1; none when it changes no pixel.
std::optional<std::pair<int, int>> PlacedRows(const PlacedChar& placed, const GlyphStyle& style,
                                              TextPainter& painter);

}  // namespace glyphkiln
