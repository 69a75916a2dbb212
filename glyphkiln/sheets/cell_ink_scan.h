#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/text_painter.h"

namespace chartable {
class CharTable;
}

namespace glyphkiln {

/// One code's cell as the walk fills it: what is drawn there, from which row, and where its ink
/// lies.
struct ScannedCell {
    std::string key;          // the code, such as "C0A5"
    int row = -1;             // the table row of the character drawn; -1 for none
    bool keyMissing = false;  // the table lacks the key: the character is the code's before
    QString text;             // what is drawn; empty for nothing
    QFont font;               // the font it is drawn in
    CellInk ink;
    // For each character its font lacks, the face that draws it instead (empty: none has it);
    // filled by the check, which looks the glyphs up.
    QStringList drawnInstead = {};
};

/// Where a table's ink lies against the cells when drawn in `style`, found without drawing: the
/// build's walk and characters (as a first build, with no character drawn before), measured with
/// the painter's coverage.
struct CellInkScan {
    std::vector<OutsideInk> outside;  // the codes whose glyph or shadow leaves the cell
    std::vector<ScannedCell> cells;   // every code with a cell on the sheets, in walk order
    // Every distinct character drawn in a cell, GBK bytes; those of the codes outside first.
    std::vector<std::string> characters;
};
CellInkScan ScanCellInk(const chartable::CharTable& table, const GlyphStyle& style,
                        TextPainter& painter);

/// Which ink a fit asks about.
enum class InkPart { Glyph, Shadow, GlyphAndShadow };

/// Whether every one of these characters, drawn in `style`, keeps that ink inside its cell; stops
/// at the first that does not and moves it to the front, so that the next question (at a smaller
/// size) asks it first.
bool CharactersFit(std::vector<std::string>& characters, const GlyphStyle& style,
                   TextPainter& painter, InkPart part);

/// The ink boxes of each of these characters drawn in the style's fonts, in their order: what
/// every margin and shadow asked about at that size places, measured once.
std::vector<InkBoxes> MeasureCharacters(const std::vector<std::string>& characters,
                                        const GlyphStyle& style, TextPainter& painter);

/// Whether every character with these boxes keeps that ink inside its cell with the style's
/// margin and shadow.
bool BoxesFit(const std::vector<InkBoxes>& boxes, const GlyphStyle& style, InkPart part);

}  // namespace glyphkiln
