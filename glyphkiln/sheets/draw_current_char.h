#pragma once

#include <QFont>
#include <QString>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/text_painter.h"

namespace chartable {
class CharTable;
}

namespace glyphkiln {

/// What DrawCurrentChar draws for a character: the font and the character to draw.
struct CharDrawing {
    QFont font;
    std::string character;  // GBK bytes
};

/// The drawing of a character: the 晄/瞭 variant applied, a long value cut to the characters that
/// can land in its cell, the punctuation font for punctuation.
CharDrawing ResolveCharDrawing(std::string character, const GlyphStyle& style);

/// Every row's drawing, resolved once for a build's passes over the codes: rasterising ahead, the
/// walk, and the look-up of the glyphs the font lacks.
struct TableDrawings {
    std::vector<TextRequest> requests;    // by row: the font and the text drawn
    std::vector<std::string> characters;  // by row: the character drawn, GBK bytes
};

TableDrawings ResolveTableDrawings(const chartable::CharTable& table, const GlyphStyle& style);

/// Tells the painter every character the walk over `table` may draw, so that it can rasterise them
/// all at once.
void PrepareCharacters(const chartable::CharTable& table, const GlyphStyle& style,
                       TextPainter& painter);

/// Where the ink of `text` drawn in `font` with the style's margin and shadow lies against its
/// cell, from the painter's coverage at the pixels that change the sheet's palette index.
CellInk MeasureCellInk(TextPainter& painter, const QFont& font, const QString& text,
                       const GlyphStyle& style);

/// The state kept across builds for the program's lifetime.
struct SheetBuildState {
    // GBK bytes. Never reset between builds: a build whose first key is missing from the table
    // draws the last character of the build before.
    std::string currentChar;
};

/// A character placed in its cell: what the walk draws for one code.
struct PlacedChar {
    SheetCell cell;
    QFont font;
    QString text;
};

/// Resolves the walk's current character for the code `lead`/`trail` and gives what is drawn in
/// the code's cell; none for a code without a cell (a skip slot, or below the sheets).
std::optional<PlacedChar> PlaceCurrentChar(SheetBuildState& state, const GlyphStyle& style,
                                           int lead, int trail);

/// PlaceCurrentChar for a code whose row, `index`, the table holds: the row's drawing resolved
/// ahead becomes the current character.
std::optional<PlacedChar> PlaceRowChar(SheetBuildState& state, const TableDrawings& drawings,
                                       int index, int lead, int trail);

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

/// The first and last rows of its sheet that drawing a placed character may change, from the box
/// the painter gives at coverage 1; none when it changes no pixel.
std::optional<std::pair<int, int>> PlacedRows(const PlacedChar& placed, const GlyphStyle& style,
                                              TextPainter& painter);

/// Resolves the walk's current character for the code `lead`/`trail` and draws it into the code's
/// cell, giving where its ink lies against the cell (measured before the canvas clips it or a
/// later cell covers it); a code without a cell (a skip slot, or below the sheets) draws nothing
/// and gives none.
std::optional<CellInk> DrawCurrentChar(Sheets& sheets, SheetBuildState& state,
                                       const GlyphStyle& style, TextPainter& painter, int lead,
                                       int trail);

}  // namespace glyphkiln
