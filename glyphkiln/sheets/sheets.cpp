/*
 * Allocates the glyph sheets and paints them, and cuts the quantised block into its two halves. A
 * Sheets starts either white or null, and clearing gives a null one its memory before filling it.
 * The quantised sheets share one image of double height, so SheetB's bytes begin kSheetFileBytes
 * after SheetA's.
 */
#include "glyphkiln/sheets/sheets.h"

#include <new>

#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/large_image.h"

namespace glyphkiln {

namespace {

QImage NewSheet() {
    return platform::NewLargeImage(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
}

QImage NewWhiteSheet() {
    QImage sheet = NewSheet();
    sheet.fill(Qt::white);
    return sheet;
}

void Clear(QImage& sheet) {
    // A new sheet's pages are first touched here, by the fill.
    if (sheet.isNull()) sheet = NewSheet();
    sheet.fill(kBackgroundColor);
}

}  // namespace

Sheets::Sheets() : a(NewWhiteSheet()), b(NewWhiteSheet()) {}

Sheets::Sheets(OnFirstClear) {}

QuantizedSheets::QuantizedSheets()
    : indexes_(platform::NewLargeImage(kSheetWidth, 2 * kSheetHeight, QImage::Format_Grayscale8)) {
    // A failed allocation leaves a null image, with no bytes for Half to point into.
    if (indexes_.isNull()) throw std::bad_alloc();
}

std::span<char> QuantizedSheets::Half(int which) {
    static_assert(kSheetWidth % 4 == 0, "the rows of the block follow each other without padding");
    return {reinterpret_cast<char*>(indexes_.bits()) + which * kSheetFileBytes,
            std::size_t(kSheetFileBytes)};
}

std::string_view QuantizedSheets::Half(int which) const {
    return {reinterpret_cast<const char*>(indexes_.constBits()) + which * kSheetFileBytes,
            std::size_t(kSheetFileBytes)};
}

void ClearSheets(Sheets& sheets) {
    Clear(sheets.a);
    Clear(sheets.b);
}

}  // namespace glyphkiln
