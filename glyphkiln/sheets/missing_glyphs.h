#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace chartable {
class CharTable;
}

namespace glyphkiln {

struct GlyphStyle;

/// Where the glyph of one character drawn in a font comes from.
struct GlyphSource {
    bool inFont = true;  // the font's own face has the glyph
    QString drawnBy;     // when it has not: the face Qt falls back to; empty when no face has it
};

/// Finds, for a character and a font, whether the font's face has its glyph and which face draws
/// it instead. Remembers the answers, so asking again for the same font and character is cheap.
class GlyphCoverage {
public:
    /// The source of the glyph of `character` (one Unicode code point) drawn in `font`.
    GlyphSource SourceOf(const QFont& font, char32_t character);

private:
    struct FontCoverage {
        QRawFont face;
        QHash<char32_t, GlyphSource> fallbacks;  // characters the face lacks, found so far
    };
    FontCoverage& CoverageOf(const QFont& font);

    QHash<QFont, FontCoverage> fonts_;
};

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
                                            const GlyphStyle& style, GlyphCoverage& coverage);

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
