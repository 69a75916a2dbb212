#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <span>

#include "glyphkiln/sheets/coverage_mask.h"

namespace glyphkiln {

/// One text in one font, as a drawing will ask for it.
struct TextRequest {
    QFont font;
    QString text;
};

/// The one text-drawing function of the sheets and the preview: like TextOut with a clear brush,
/// the top-left corner of the character cell at (x, y) (baseline at y + ascent), and only the
/// pixels of the strokes change (smoothed edges blended over what is there). Clipped to the canvas.
class TextPainter {
public:
    virtual ~TextPainter() = default;
    virtual void TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                         const QString& text) = 0;
    /// Told ahead which texts the coming drawings will use, so that a painter can get them ready
    /// all at once; drawing is the same with or without it.
    virtual void Prepare(std::span<const TextRequest> requests) { (void)requests; }
    /// The box of the pixels the text covers at least `minCoverage` (1 to 255) of, relative to the
    /// top-left corner of its character cell; empty when there are none, and from a painter that
    /// keeps no coverage (a drawing recorder). At 1 it holds every pixel TextOut changes, which is
    /// how a sheet drawn strip by strip finds the strips a text reaches into.
    virtual QRect InkBox(const QFont& font, const QString& text, int minCoverage) {
        (void)font, (void)text, (void)minCoverage;
        return {};
    }
    /// The coverage TextOut blends for the text, valid until the painter's next call; null from a
    /// painter that keeps no coverage.
    virtual const CoverageMask* Coverage(const QFont& font, const QString& text) {
        (void)font, (void)text;
        return nullptr;
    }
};

}  // namespace glyphkiln
