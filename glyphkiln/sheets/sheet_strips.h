#pragma once

#include <span>

#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/placed_char.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {

/// The rows of the one canvas DrawSheetsInStrips draws on. Not a multiple of the cell size, so
/// that strip edges cut through cells and every build draws characters across them.
inline constexpr int kStripRows = 128;

/// The quantised sheets the placed characters make, each drawn in code order as
/// DrawCurrentChar draws it, byte for byte as drawing both whole sheets and quantising them. The
/// sheets are drawn one strip of kStripRows rows at a time on one small canvas, each strip with
/// every character whose drawing reaches into it (by PlacedRows), so that no whole sheet is ever
/// held. The canvas holds pairs (see BlendPairSteps), and the painter must keep coverage: every
/// character is blended from the mask its Coverage gives.
QuantizedSheets DrawSheetsInStrips(std::span<const PlacedChar> placed, const GlyphStyle& style,
                                   TextPainter& painter);

}  // namespace glyphkiln
