/*
 * Places the character of one code in its cell, measures its ink and draws it with its shadow
 * copies. Placing a code updates the character carried in the build state, so codes must be taken
 * in walk order. Drawing and the row range work from the placed result and need the same style it
 * was placed with.
 */
#include "glyphkiln/sheets/placed_char.h"

#include <algorithm>
#include <utility>

#include "platform/gbk.h"

namespace glyphkiln {

std::optional<PlacedChar> PlaceCode(SheetBuildState& state, const TableDrawings& drawings, int row,
                                    const GlyphStyle& style, TextPainter& painter, int lead,
                                    int trail) {
    QFont font;
    QString text;
    if (row >= 0) {
        const std::size_t at = std::size_t(row);
        state.currentChar = drawings.characters.at(at);
        font = drawings.requests[at].font;
        text = drawings.requests[at].text;
    } else {
        // The carried character is moved out here and is put back from the resolved drawing on the
        // next line.
        CharDrawing drawing = ResolveCharDrawing(std::move(state.currentChar), style);
        state.currentChar = std::move(drawing.character);
        font = std::move(drawing.font);
        text = platform::GbkToQString(state.currentChar);
    }
    const std::optional<SheetCell> cell = CellOf(lead, trail);
    // Checked only after the state is updated, so a code without a cell still changes what a later
    // code without a row draws.
    if (!cell) return std::nullopt;
    const CellInk ink = MeasureCellInk(painter, font, text, style);
    return PlacedChar{*cell, std::move(font), std::move(text), ink};
}

void DrawPlacedChar(QImage& canvas, int canvasTop, const PlacedChar& placed,
                    const GlyphStyle& style, TextPainter& painter) {
    ForEachCopy(style, placed.cell.x, placed.cell.y - canvasTop, [&](QRgb color, int x, int y) {
        painter.TextOut(canvas, placed.font, color, x, y, placed.text);
    });
}

void DrawCurrentChar(Sheets& sheets, const PlacedChar& placed, const GlyphStyle& style,
                     TextPainter& painter) {
    DrawPlacedChar(placed.cell.sheet == 'A' ? sheets.a : sheets.b, 0, placed, style, painter);
}

std::optional<std::pair<int, int>> PlacedRows(const PlacedChar& placed, const GlyphStyle& style,
                                              TextPainter& painter) {
    // Every copy blends the same coverage, and a pixel of coverage 0 keeps its colour.
    const QRect box = painter.InkBox(placed.font, placed.text, 1);
    if (box.isEmpty()) return std::nullopt;
    // Starting at 0 counts the glyph itself, which is drawn without an offset.
    int up = 0;
    int down = 0;
    for (const ShadowOffset& offset : ShadowPattern(style.shadowMode)) {
        up = std::min(up, offset.dy);
        down = std::max(down, offset.dy);
    }
    const int top = placed.cell.y + style.topMargin;
    // With the cell at y 32, margin 2, ink rows 3 to 12 and shadow offsets -1 to 1, this gives
    // rows 36 to 47, both inclusive.
    return std::pair{top + box.top() + up, top + box.bottom() + down};
}

}  // namespace glyphkiln
