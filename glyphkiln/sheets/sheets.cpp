#include "glyphkiln/sheets/sheets.h"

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

void ClearSheets(Sheets& sheets) {
    Clear(sheets.a);
    Clear(sheets.b);
}

}  // namespace glyphkiln
