#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {

/// The text painter of the sheets and the preview. Each distinct (font, text) is rasterised once
/// into a coverage mask, which every later drawing blends in its colour: a sheet build draws each
/// character up to five times (shadows and glyph) and the next build draws the same ones again.
class CachedTextPainter : public TextPainter {
public:
    /// Draws the text with the top-left corner of its character cell at (x, y), clipped.
    void TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                 const QString& text) override;

private:
    struct Mask {
        int left = 0;  // from the cell's left edge to the first column of coverage
        int top = 0;   // from the cell's top edge to the first row of coverage
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;  // width x height, row by row
    };
    struct FontMasks {
        QFont font;
        QHash<QString, Mask> masks;
    };

    const Mask& MaskFor(const QFont& font, const QString& text);
    static Mask Rasterise(const QFont& font, const QString& text);
    static void Blend(QImage& canvas, const Mask& mask, QRgb color, std::int64_t left,
                      std::int64_t top);

    std::vector<FontMasks> fonts_;  // most recently used first
};

}  // namespace glyphkiln
