#pragma once

#include <QFont>
#include <QImage>

#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {

/// The preview strip's size in pixels.
inline constexpr int kStripWidth = 110;
inline constexpr int kStripHeight = 30;

/// Paints the strip red and the first character's 24 x 24 cell blue, creating the strip at its
/// size if it has no picture yet.
void DrawPreviewBackground(QImage& strip);

/// Repaints the whole strip: background and cell, the shadow copies of the mode's pattern (all four
/// sample characters per offset), then the four white characters 24 + `previewSpacing` pixels
/// apart, `topMargin` pixels down; drawn with the sheets' text painter.
void DrawPreview(QImage& strip, const QFont& font, ShadowMode shadowMode, int topMargin,
                 int previewSpacing, TextPainter& painter);

}  // namespace glyphkiln
