#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <string_view>

namespace chartable {
class CharTable;
}

namespace glyphkiln {

struct SheetCell;

/// Copies the ink of a sheet's cell (every pixel that is not the background colour) into the
/// picture with the cell's top-left corner at `at`; what falls outside the picture is dropped.
void DrawCellInk(QImage& picture, QPoint at, const QImage& sheet, const SheetCell& cell);

/// A line of text drawn from the built sheets, cell by cell, as the game shows it: character k's
/// cell at x = k × (24 + `spacing`), each over the ones before it, on the background colour; 24
/// pixels high. Each character takes the cell of the first row (in file order) whose value is
/// exactly that character. Throws naming every character without a row or without a cell, or a
/// sheet (`sheetAPath`, `sheetBPath`) that is not exactly one sheet long.
QImage PictureOfText(const QString& text, const chartable::CharTable& table,
                     std::string_view sheetA, const QString& sheetAPath, std::string_view sheetB,
                     const QString& sheetBPath, int spacing);

/// The preview spacing of the menu option whose byte the game folder's "FF7.exe" holds at the
/// menu offset; that of option B when the file, the offset or a known byte is not there.
int MenuPreviewSpacing(const QString& gameFolder);

}  // namespace glyphkiln
