/*
 * Paints the small sample strip in layers, each over the last: red ground, blue cell at the top
 * left, shadow copies, then the glyphs. The caller owns the strip and the painter; a picture
 * already in the strip keeps its size and is painted over.
 */
#include "glyphkiln/window/preview.h"

#include <QPainter>
#include <array>

#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {

namespace {
constexpr QRgb kStripColor = qRgb(255, 0, 0);
// "最", "终", "幻", "想", one text drawing each.
const std::array<QString, 4> kSample{QStringLiteral("最"), QStringLiteral("终"),
                                     QStringLiteral("幻"), QStringLiteral("想")};

void DrawSample(QImage& strip, const QFont& font, QRgb color, int pitch, int dx, int y,
                TextPainter& painter) {
    for (int k = 0; k < int(kSample.size()); ++k)
        painter.TextOut(strip, font, color, k * pitch + dx, y, kSample[k]);
}
}  // namespace

void DrawPreviewBackground(QImage& strip) {
    if (strip.isNull()) strip = QImage(kStripWidth, kStripHeight, QImage::Format_RGB32);
    strip.fill(kStripColor);
    QPainter cell(&strip);
    cell.fillRect(0, 0, kCellSize, kCellSize, QColor(kBackgroundColor));
}

void DrawPreview(QImage& strip, const QFont& font, ShadowMode shadowMode, int topMargin,
                 int previewSpacing, TextPainter& painter) {
    DrawPreviewBackground(strip);
    // A previewSpacing of -4 gives a pitch of 20, so the characters start at x 0, 20, 40 and 60.
    const int pitch = kCellSize + previewSpacing;
    for (const ShadowOffset& offset : ShadowPattern(shadowMode))
        DrawSample(strip, font, kShadowColor, pitch, offset.dx, topMargin + offset.dy, painter);
    // Last, so that no shadow covers a white stroke, even where a negative spacing makes
    // neighbours overlap.
    DrawSample(strip, font, kGlyphColor, pitch, 0, topMargin, painter);
}

}  // namespace glyphkiln
