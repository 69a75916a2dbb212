#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {

/// What keeps a table's ink inside its cells, found by measuring its characters again in other
/// settings: the answers check gives and the build's message names.
struct FitRemedy {
    int pixels = 0;  // the glyph font's size asked about
    // Glyphs outside: the largest smaller size at which every glyph fits (0: none does), the
    // shadows that keep glyph and shadow inside at that size, and the other top margins at which
    // every glyph fits at this size.
    int glyphFitsAt = 0;
    QStringList shadowsAtFit;
    QList<int> margins;
    // Only shadows outside: the shadows (A to F) that fit at this size; where none does, the
    // largest smaller size at which glyph and shadow fit in the style's shadow (0: none).
    QStringList shadowsThatFit;
    int shadowFitsAt = 0;
};

/// The remedy for the glyphs (`glyphsOutside`) or else the shadows of `characters` leaving their
/// cells in `style`; `characters` is reordered as CharactersFit does. Each size tried rasterises
/// the characters again; margins and shadows at one size cost only a measure.
FitRemedy FindFitRemedy(std::vector<std::string>& characters, const GlyphStyle& style,
                        TextPainter& painter, bool glyphsOutside);

/// The glyph remedy as a sentence for people: the size that fits, the shadows at that size and
/// the margins, each with the window's control that sets it.
QString GlyphRemedyText(const FitRemedy& remedy);

}  // namespace glyphkiln
