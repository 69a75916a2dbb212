#include "glyphkiln/sheets/sheet_strips.h"

#include <QImage>
#include <QThread>
#include <future>
#include <memory>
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
    QuantizedSheets sheets;
    const auto draw = [&](char sheet, TextPainter& drawer, std::span<char> out) {
        QImage canvas(kSheetWidth, kStripRows, QImage::Format_RGB32);
        if (canvas.isNull()) throw std::bad_alloc();
        DrawSheet(sheet, placed, reaches, style, drawer, canvas, out);
    };
    // The two sheets share no pixel: B is drawn on a thread of its own beside A where the painter
    // can draw from two threads at once.
    const std::unique_ptr<TextPainter> viewA =
        QThread::idealThreadCount() > 1 ? painter.DrawingView() : nullptr;
    const std::unique_ptr<TextPainter> viewB = viewA ? painter.DrawingView() : nullptr;
    if (!viewB) {
        draw('A', painter, sheets.A());
        draw('B', painter, sheets.B());
        return sheets;
    }
    // Without a thread to be had, B is drawn by get(), after A.
    std::future<void> sheetB = std::async(std::launch::async | std::launch::deferred,
                                          [&] { draw('B', *viewB, sheets.B()); });
    draw('A', *viewA, sheets.A());
    sheetB.get();
    return sheets;
}

}  // namespace glyphkiln
