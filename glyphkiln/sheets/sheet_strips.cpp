#include "glyphkiln/sheets/sheet_strips.h"

#include <QImage>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheet_geometry.h"

namespace glyphkiln {

namespace {

static_assert(kSheetHeight % kStripRows == 0, "the strips tile the sheet");
static_assert(kStripRows % kCellSize != 0, "strip edges cut through cells");

struct Reach {
    std::size_t index;  // into the placed characters
    int firstRow;
    int lastRow;
};

void DrawSheet(char sheet, std::span<const PlacedChar> placed, const std::vector<Reach>& reaches,
               const GlyphStyle& style, TextPainter& painter, QImage& canvas, std::span<char> out) {
    for (int top = 0; top < kSheetHeight; top += kStripRows) {
        canvas.fill(kBackgroundColor);
        const int bottom = top + kStripRows - 1;
        // In code order, as on a whole sheet: where drawings overlap, the later one blends over.
        for (const Reach& reach : reaches) {
            const PlacedChar& character = placed[reach.index];
            if (character.cell.sheet != sheet || reach.lastRow < top || reach.firstRow > bottom)
                continue;
            DrawPlacedChar(canvas, top, character, style, painter);
        }
        QuantizeCanvas(canvas, out.subspan(std::size_t(top) * kSheetWidth,
                                           std::size_t(kStripRows) * kSheetWidth));
    }
}

}  // namespace

QuantizedSheets DrawSheetsInStrips(std::span<const PlacedChar> placed, const GlyphStyle& style,
                                   TextPainter& painter) {
    std::vector<Reach> reaches;
    reaches.reserve(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (const std::optional<std::pair<int, int>> rows = PlacedRows(placed[i], style, painter))
            reaches.push_back({i, rows->first, rows->second});
    // Both sheets on this thread: beside the blending and the quantising of a strip, another
    // thread's start and its first touches of memory took as long as the sheet it took over.
    QImage canvas(kSheetWidth, kStripRows, QImage::Format_RGB32);
    if (canvas.isNull()) throw std::bad_alloc();
    QuantizedSheets sheets;
    DrawSheet('A', placed, reaches, style, painter, canvas, sheets.A());
    DrawSheet('B', placed, reaches, style, painter, canvas, sheets.B());
    return sheets;
}

}  // namespace glyphkiln
