#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

namespace {

QImage NewSheet() {
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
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
