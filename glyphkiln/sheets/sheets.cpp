#include "glyphkiln/sheets/sheets.h"

#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/large_image.h"

namespace glyphkiln {

namespace {

QImage NewSheet() {
    QImage sheet = platform::NewLargeImage(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    return sheet;
}

}  // namespace

Sheets::Sheets() : a(NewSheet()), b(NewSheet()) {}

void ClearSheets(Sheets& sheets) {
    sheets.a.fill(kBackgroundColor);
    sheets.b.fill(kBackgroundColor);
}

}  // namespace glyphkiln
