#include "glyphkiln/sheets/cached_text_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace glyphkiln {

namespace {

// A build uses the glyph font, the punctuation font and the "幼圆" variant; the preview its own
// copy. Older fonts are dropped, and so are a font's masks once it holds this many.
constexpr std::size_t kMaxFonts = 6;
constexpr qsizetype kMaxMasksPerFont = 8192;

constexpr int kOpaque = 255;

// Room around a text's measured box when it is rasterised, doubled while the strokes reach its
// edge.
constexpr int kInitialPad = 2;
constexpr int kMaxPad = 1024;

int BlendChannel(int color, int under, int alpha) {
    return (color * alpha + under * (kOpaque - alpha) + kOpaque / 2) / kOpaque;
}

}  // namespace

void CachedTextPainter::TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                                const QString& text) {
    if (text.isEmpty() || canvas.isNull()) return;
    const Mask& mask = MaskFor(font, text);
    Blend(canvas, mask, color, std::int64_t(x) + mask.left, std::int64_t(y) + mask.top);
}

const CachedTextPainter::Mask& CachedTextPainter::MaskFor(const QFont& font, const QString& text) {
    auto found = std::find_if(fonts_.begin(), fonts_.end(),
                              [&](const FontMasks& entry) { return entry.font == font; });
    if (found == fonts_.end()) {
        if (fonts_.size() == kMaxFonts) fonts_.pop_back();
        fonts_.insert(fonts_.begin(), FontMasks{font, {}});
    } else if (found != fonts_.begin()) {
        std::rotate(fonts_.begin(), found, found + 1);
    }
    QHash<QString, Mask>& masks = fonts_.front().masks;
    auto mask = masks.find(text);
    if (mask == masks.end()) {
        if (masks.size() >= kMaxMasksPerFont) masks.clear();
        mask = masks.insert(text, Rasterise(font, text));
    }
    return *mask;
}

CachedTextPainter::Mask CachedTextPainter::Rasterise(const QFont& font, const QString& text) {
    // Measure on an image, as drawn: a point-sized font scales with the device's resolution.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    const QFontMetrics metrics(font, &probe);
    const QRect ink = metrics.boundingRect(text);
    const QRect measured =
        QRect(QPoint(std::min(0, ink.left()), std::min(-metrics.ascent(), ink.top())),
              QPoint(std::max(metrics.horizontalAdvance(text), ink.right() + 1),
                     std::max(metrics.descent(), ink.bottom() + 1)));
    // Metrics can miss ink (italic overhang, fallback faces): when the strokes reach the edge of
    // the room around the measured box, draw again with more room.
    for (int pad = kInitialPad;; pad *= 2) {
        const QRect room = measured.adjusted(-pad, -pad, pad, pad);
        QImage scratch(room.size(), QImage::Format_ARGB32_Premultiplied);
        scratch.fill(Qt::transparent);
        {
            QPainter painter(&scratch);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(-room.topLeft(), text);  // the baseline origin
        }
        const int width = scratch.width();
        const int height = scratch.height();
        int x0 = width, y0 = height, x1 = -1, y1 = -1;
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (qAlpha(line[x]) == 0) continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
        Mask mask;
        if (x1 < 0) return mask;  // nothing visible, such as blanks
        const bool touchesEdge = x0 == 0 || y0 == 0 || x1 == width - 1 || y1 == height - 1;
        if (touchesEdge && pad < kMaxPad) continue;
        mask.left = x0 + room.left();
        mask.top = y0 + room.top() + metrics.ascent();
        mask.width = x1 - x0 + 1;
        mask.height = y1 - y0 + 1;
        mask.coverage.reserve(std::size_t(mask.width) * std::size_t(mask.height));
        for (int y = y0; y <= y1; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = x0; x <= x1; ++x) mask.coverage.push_back(std::uint8_t(qAlpha(line[x])));
        }
        return mask;
    }
}

void CachedTextPainter::Blend(QImage& canvas, const Mask& mask, QRgb color, std::int64_t left,
                              std::int64_t top) {
    const std::int64_t x0 = std::max<std::int64_t>(left, 0);
    const std::int64_t y0 = std::max<std::int64_t>(top, 0);
    const std::int64_t x1 = std::min<std::int64_t>(left + mask.width, canvas.width());
    const std::int64_t y1 = std::min<std::int64_t>(top + mask.height, canvas.height());
    if (x0 >= x1 || y0 >= y1) return;

    if (canvas.format() != QImage::Format_RGB32) {
        // Other canvases get the coloured mask through QPainter: same blend, slower.
        QImage tinted(mask.width, mask.height, QImage::Format_ARGB32);
        for (int y = 0; y < mask.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(tinted.scanLine(y));
            for (int x = 0; x < mask.width; ++x)
                line[x] = (color & RGB_MASK) |
                          (QRgb(mask.coverage[std::size_t(y * mask.width + x)]) << 24);
        }
        QPainter painter(&canvas);
        painter.drawImage(QPoint(int(left), int(top)), tinted);
        return;
    }

    const int red = qRed(color), green = qGreen(color), blue = qBlue(color);
    const QRgb solid = qRgb(red, green, blue);
    for (std::int64_t y = y0; y < y1; ++y) {
        const std::uint8_t* coverage = mask.coverage.data() + (y - top) * mask.width + (x0 - left);
        auto* pixel = reinterpret_cast<QRgb*>(canvas.scanLine(int(y))) + x0;
        for (std::int64_t x = x0; x < x1; ++x, ++coverage, ++pixel) {
            const int alpha = *coverage;
            if (alpha == 0) continue;
            if (alpha == kOpaque) {
                *pixel = solid;
                continue;
            }
            const QRgb under = *pixel;
            *pixel = qRgb(BlendChannel(red, qRed(under), alpha),
                          BlendChannel(green, qGreen(under), alpha),
                          BlendChannel(blue, qBlue(under), alpha));
        }
    }
}

}  // namespace glyphkiln
