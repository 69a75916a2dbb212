#pragma once

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>

namespace glyphkiln {

/// The one text-drawing function of the sheets and the preview: like TextOut with a clear brush,
/// the top-left corner of the character cell at (x, y) (baseline at y + ascent), and only the
/// pixels of the strokes change (smoothed edges blended over what is there). Clipped to the canvas.
class TextPainter {
public:
    virtual ~TextPainter() = default;
    virtual void TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                         const QString& text) = 0;
};

}  // namespace glyphkiln
