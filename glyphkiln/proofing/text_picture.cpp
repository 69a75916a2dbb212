/*
 * Draws a line of text by copying cells out of the two built sheets, and looks up in the game's
 * executable the spacing to preview it with. A text is split into characters, each character's GBK
 * bytes find a table row, the row's key gives a cell, and the cells' ink is copied left to right
 * into a new picture. The characters are resolved before either sheet is read, so a text the table
 * cannot draw is reported ahead of a bad sheet.
 */
#include "glyphkiln/proofing/text_picture.h"

#include <QCoreApplication>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "chartable/char_table.h"
#include "chartable/table_key.h"
#include "gamefolder/game_path.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/proofing/proofing_texts.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_picture.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/gbk.h"
#include "platform/session/byte_file.h"

namespace glyphkiln {

namespace {

// The cell a row's key names, if the key is a code on the sheets.
std::optional<SheetCell> CellOfKey(const std::string& key) {
    const std::optional<chartable::TableKey> code = chartable::TableKey::Parse(key);
    if (!code) return std::nullopt;
    return CellOf(code->Lead(), code->Trail());
}

// The characters of a text, each as a text of its own (a pair of surrogates stays together).
QStringList CharactersOf(const QString& text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate in the last position has no partner and is taken as a single unit, so
        // mid() stays within the text.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        characters.append(text.mid(i, length));
        // The loop's own ++i adds the remaining one: a pair at 4 and 5 continues at 6.
        i += length - 1;
    }
    return characters;
}

// The cells of the characters, in order; throws naming those without a row or without a cell.
std::vector<SheetCell> CellsOf(const QStringList& characters, const chartable::CharTable& table) {
    std::unordered_map<std::string, int> firstRow;  // value to its first row
    // Going from the last row to the first lets earlier rows overwrite later ones: a value in rows
    // 3 and 7 ends up at 3.
    for (int row = table.Count() - 1; row >= 0; --row) firstRow[table.RowValue(row)] = row;

    std::vector<SheetCell> cells;
    QStringList withoutRow;
    QStringList withoutCell;
    for (const QString& character : characters) {
        const std::optional<std::string> bytes = platform::QStringToGbk(character);
        // A character GBK cannot encode is treated like one without a row. The lookup compares the
        // whole value, so a row holding two characters does not serve either of them.
        const auto row = bytes ? firstRow.find(*bytes) : firstRow.end();
        if (row == firstRow.end()) {
            withoutRow.append(character);
            continue;
        }
        const std::string key = table.RowName(row->second);
        if (const std::optional<SheetCell> cell = CellOfKey(key))
            cells.push_back(*cell);
        else
            withoutCell.append(character + u' ' + QString::fromLatin1(key));
    }
    // Thrown after the loop, so that the message names every such character, repeats included.
    // When both lists are filled, only this one is reported.
    if (!withoutRow.isEmpty())
        throw platform::Error(ProofingTexts::tr("No row of the table holds these characters: %1")
                                  .arg(withoutRow.join(u' ')));
    if (!withoutCell.isEmpty())
        throw platform::Error(
            ProofingTexts::tr("These characters' keys have no cell on the sheets: %1")
                .arg(withoutCell.join(u", ")));
    return cells;
}

}  // namespace

void DrawCellInk(QImage& picture, QPoint at, const QImage& sheet, const SheetCell& cell) {
    // Only the cell's drawn pixels cover what lies below: its background is the picture's.
    for (int y = 0; y < kCellSize; ++y) {
        // Rows are checked here and columns below, because a corner left of or above the picture
        // gives negative positions.
        if (at.y() + y < 0 || at.y() + y >= picture.height()) continue;
        // Both images are read as 32-bit pixels, and the cell has to lie wholly inside the sheet:
        // only the picture's bounds are checked.
        const auto* from = reinterpret_cast<const QRgb*>(sheet.constScanLine(cell.y + y));
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(at.y() + y));
        for (int x = 0; x < kCellSize; ++x) {
            const QRgb color = from[cell.x + x];
            if (color != kBackgroundColor && at.x() + x >= 0 && at.x() + x < picture.width())
                to[at.x() + x] = color;
        }
    }
}

QImage PictureOfText(const QString& text, const chartable::CharTable& table,
                     std::string_view sheetA, const QString& sheetAPath, std::string_view sheetB,
                     const QString& sheetBPath, int spacing) {
    const std::vector<SheetCell> cells = CellsOf(CharactersOf(text), table);
    const QImage pictureA = PictureOfSheetFile(sheetA, sheetAPath).image;
    const QImage pictureB = PictureOfSheetFile(sheetB, sheetBPath).image;
    const int step = kCellSize + spacing;
    // The last cell counts in full, not by its step: three characters at spacing 2 take 2 × 26 +
    // 24 = 76 pixels. An empty text gives a picture of no width, though both sheets are still
    // read.
    const int width = cells.empty() ? 0 : int(cells.size() - 1) * step + kCellSize;
    QImage picture(width, kCellSize, QImage::Format_RGB32);
    picture.fill(kBackgroundColor);
    for (std::size_t k = 0; k < cells.size(); ++k)
        DrawCellInk(picture, QPoint(int(k) * step, 0), cells[k].sheet == 'A' ? pictureA : pictureB,
                    cells[k]);
    return picture;
}

int MenuPreviewSpacing(const QString& gameFolder) {
    const int fallback = kSpacingChoices[kStartSpacingOption].previewFar;
    try {
        platform::ByteFile file = platform::ByteFile::OpenForReading(
            gamefolder::GamePath(gameFolder, gamefolder::kExecutableFile), kMaxExecutableBytes);
        // The file must reach past the offset for one byte to be there; a size equal to the offset
        // ends just before it.
        if (file.Size() <= kMenuOffset) return fallback;
        char byte = 0;
        file.Seek(kMenuOffset);
        file.Read(&byte, 1);
        // The cast matters where char is signed: a byte of 0xF0 would otherwise compare as -16. A
        // byte that matches no choice leaves the loop and takes the fallback.
        for (const SpacingChoice& choice : kSpacingChoices)
            if (choice.spacingByte == std::uint8_t(byte)) return choice.previewFar;
    } catch (const platform::Error&) {
        // No readable "FF7.exe": the spacing every start of the window puts back.
    }
    return fallback;
}

}  // namespace glyphkiln
