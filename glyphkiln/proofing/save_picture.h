#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

namespace chartable {
class CharTable;
}

namespace glyphkiln {

/// Where the names start in the picture: right of the labels' column.
inline constexpr int kSaveNamesLeft = 96;
/// The distance from one line of the picture to the next: a cell and a gap.
inline constexpr int kSaveNamesLinePitch = 28;

/// The place of one of the game's Latin letters in a name: half a cell, as a half-width letter.
inline constexpr int kSaveLatinWidth = 12;
/// The colour of the Latin letters, which are drawn in a plain face: no colour of the sheets.
inline constexpr QRgb kSaveLatinColor = qRgb(176, 176, 176);

/// The names of a save's slots as the game's menus will draw them, and what could not be drawn.
struct SaveNamesPicture {
    QImage image;
    QStringList
        notes;  // one line per name with codes the sheets give nothing for or the table lacks
};

/// Draws the nine names of each slot, one name a line, from the save's codes exactly as its name
/// fields hold them (up to the terminator), cut into characters as the game reads them
/// (`rosterpen::FieldCharacters`), at y = line × `kSaveNamesLinePitch`, right of the character's
/// label drawn in the application font, from x = `kSaveNamesLeft`: a two-byte code's cell from the
/// sheets, the next character 24 + `spacing` further; one of the game's Latin letters in a plain
/// face in `kSaveLatinColor`, the next `kSaveLatinWidth` further (and a note says so once). With
/// `headings`, each slot's block starts with a line naming its number. A code without a cell (one
/// cut short too) leaves its place empty and is noted; so is a code whose key no row of `table`
/// holds (none: not looked up). The save data holds every slot whole; the sheets are
/// pictures of "a.bin" and "b.bin".
SaveNamesPicture PictureOfSaveNames(std::string_view saveData, const std::vector<int>& slotNumbers,
                                    bool headings, const chartable::CharTable* table,
                                    const QImage& sheetA, const QImage& sheetB, int spacing);

}  // namespace glyphkiln
