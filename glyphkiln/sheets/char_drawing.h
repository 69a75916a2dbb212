#pragma once

#include <QFont>
#include <string>
#include <vector>

#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/text_painter.h"

namespace chartable {
class CharTable;
}

namespace glyphkiln {

/// What is drawn for a character: the font and the character to draw.
struct CharDrawing {
    QFont font;
    std::string character;  // GBK bytes
};

/// The drawing of a character: the 晄/瞭 variant applied, a long value cut to the characters that
/// can land in its cell, the punctuation font for punctuation.
CharDrawing ResolveCharDrawing(std::string character, const GlyphStyle& style);

/// Every row's drawing, resolved once for a job's passes over the codes: rasterising ahead, the
/// walk, and the look-up of the glyphs the font lacks.
struct TableDrawings {
    std::vector<TextRequest> requests;    // by row: the font and the text drawn
    std::vector<std::string> characters;  // by row: the character drawn, GBK bytes
};

/// ResolveCharDrawing of every row's value.
TableDrawings ResolveTableDrawings(const chartable::CharTable& table, const GlyphStyle& style);

}  // namespace glyphkiln
