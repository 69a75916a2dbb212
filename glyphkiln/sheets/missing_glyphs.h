#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace chartable {
class CharTable;
}

namespace glyphkiln {

struct GlyphStyle;
struct TableDrawings;

/// A table character the font it is drawn in has no glyph for.
struct MissingGlyph {
    std::string key;    // the table row's key, such as "C0A5"
    char32_t code = 0;  // the character's Unicode code point
    QString drawnBy;    // the face that draws it instead; empty when none has it
};

/// Every character of the rows the sheets draw (C000 up to the last row's key, on the sheets)
/// whose font lacks it: the glyph font, the punctuation font for the punctuation marks, the face of
/// "幼圆" for the variant drawn in it. In code order, each row's characters in text order.
std::vector<MissingGlyph> FindMissingGlyphs(const chartable::CharTable& table,
                                            const GlyphStyle& style);
/// The same from the table's drawings as a build resolved them.
std::vector<MissingGlyph> FindMissingGlyphs(const chartable::CharTable& table,
                                            const TableDrawings& drawings);

/// The upper-case hexadecimal digits of a code point as they follow "U+", four at least.
QString CodePointDigits(char32_t code);

/// One line naming a missing character: its key, the character, its code point and the face
/// drawing it or "none".
QString DescribeMissingGlyph(const MissingGlyph& glyph);

/// The message listing missing characters: how many, in which fonts, the first `listed` of them one
/// a line (lone carriage returns between lines), then how many more.
QString MissingGlyphsMessage(const std::vector<MissingGlyph>& missing, const QString& fonts,
                             int listed);

/// Every missing character, one a line: the whole list for a message's details.
QString MissingGlyphsList(const std::vector<MissingGlyph>& missing);

/// How many missing characters a build's message lists by name.
inline constexpr int kMissingGlyphsListed = 20;

}  // namespace glyphkiln
