#include "glyphkiln/sheets/cached_text_painter.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define GLYPHKILN_HAVE_AVX2_PATH 1
#endif

#include "glyphkiln/sheets/parallel.h"

namespace glyphkiln {

namespace {

// A build uses the glyph font, the punctuation font and the "幼圆" variant; the preview its own
// copy. Older fonts are dropped, and so are a font's masks once it holds this many.
constexpr std::size_t kMaxFonts = 6;
constexpr qsizetype kMaxMasksPerFont = 8192;

// Room around a text's expected box when it is rasterised, doubled while the strokes reach its
// edge.
constexpr int kInitialPad = 2;
constexpr int kMaxPad = 1024;

// Fewer texts than this per core are not worth another thread.
constexpr std::size_t kMinTextsPerThread = 64;
// Texts a thread takes at a time from the shared list.
constexpr std::size_t kTextsPerTake = 16;

// Draws the texts of one font into coverage masks. A QRawFont and a painter belong to the thread
// that made them, so every thread makes its own.
class MaskRasteriser {
public:
    explicit MaskRasteriser(const QFont& font) {
        // Resolved as a painter on an image resolves it: a point-sized font scales with the
        // device's resolution.
        QPainter resolver(&probe_);
        resolver.setFont(font);
        font_ = resolver.font();
        raw_ = QRawFont::fromFont(font_);
        const QFontMetrics metrics(font_, &probe_);
        ascent_ = metrics.ascent();
        expected_ = QRect(QPoint(0, -ascent_), QPoint(metrics.height(), metrics.descent()));
    }

    CoverageMask Rasterise(const QString& text) {
        const QList<quint32> glyphs = raw_.glyphIndexesForString(text);
        if (glyphs.size() == 1 && glyphs.front() != 0) {
            // One glyph of the font itself, the usual case: drawn by its index, so that FreeType
            // loads and renders it once, with no shaping and no measuring before.
            QGlyphRun run;
            run.setRawFont(raw_);
            run.setGlyphIndexes(glyphs);
            run.setPositions({QPointF(0, 0)});
            return Draw(expected_, [&](QPainter& painter, QPoint origin) {
                painter.drawGlyphRun(origin, run);
            });
        }
        // Several glyphs, or characters the font lacks: the full text layout, with its shaping and
        // the fallback faces, measured first.
        const QFontMetrics metrics(font_, &probe_);
        const QRect ink = metrics.boundingRect(text);
        const QRect measured =
            QRect(QPoint(std::min(0, ink.left()), std::min(-ascent_, ink.top())),
                  QPoint(std::max(metrics.horizontalAdvance(text), ink.right() + 1),
                         std::max(metrics.descent(), ink.bottom() + 1)));
        return Draw(measured, [&](QPainter& painter, QPoint origin) {
            painter.setFont(font_);
            painter.drawText(origin, text);
        });
    }

private:
    // Draws in white at the baseline origin into a transparent scratch image holding the box
    // with room around it, and keeps the alpha of the visible pixels. Metrics can miss ink (italic
    // overhang, fallback faces): when the strokes reach the edge of the room, it draws again with
    // more room.
    template <typename DrawAt>
    CoverageMask Draw(const QRect& box, DrawAt drawAt) {
        for (int pad = kInitialPad;; pad *= 2) {
            const QRect room = box.adjusted(-pad, -pad, pad, pad);
            if (scratch_.width() < room.width() || scratch_.height() < room.height())
                scratch_ = QImage(room.size().expandedTo(scratch_.size()),
                                  QImage::Format_ARGB32_Premultiplied);
            if (scratch_.isNull()) return {};  // no memory for a box that large: nothing drawn
            scratch_.fill(Qt::transparent);
            {
                QPainter painter(&scratch_);
                painter.setPen(Qt::white);
                drawAt(painter, -room.topLeft());
            }
            const int width = room.width();
            const int height = room.height();
            // The box of the visible pixels. Premultiplied, a pixel without alpha is all zero.
            int x0 = width, y0 = height, x1 = -1, y1 = -1;
            for (int y = 0; y < height; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
                const QRgb* const end = line + width;
                const QRgb* first = std::find_if(line, end, [](QRgb pixel) { return pixel != 0; });
                if (first == end) continue;
                const QRgb* last = end - 1;
                while (*last == 0) --last;
                x0 = std::min(x0, int(first - line));
                x1 = std::max(x1, int(last - line));
                y0 = std::min(y0, y);
                y1 = y;
            }
            CoverageMask mask;
            if (x1 < 0) return mask;  // nothing visible, such as blanks
            const bool touchesEdge = x0 == 0 || y0 == 0 || x1 == width - 1 || y1 == height - 1;
            if (touchesEdge && pad < kMaxPad) continue;
            mask.left = x0 + room.left();
            mask.top = y0 + room.top() + ascent_;
            mask.width = x1 - x0 + 1;
            mask.height = y1 - y0 + 1;
            mask.coverage.resize(std::size_t(mask.width) * std::size_t(mask.height));
            std::uint8_t* out = mask.coverage.data();
            for (int y = y0; y <= y1; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(scratch_.constScanLine(y));
                for (int x = x0; x <= x1; ++x) *out++ = std::uint8_t(qAlpha(line[x]));
            }
            return mask;
        }
    }

    QImage probe_{1, 1, QImage::Format_ARGB32_Premultiplied};  // the device fonts are measured on
    QFont font_;
    QRawFont raw_;
    int ascent_ = 0;
    QRect expected_;  // the box a glyph is expected in, from the baseline origin
    QImage scratch_;
};

// Every channel becomes (color * alpha + under * (255 - alpha) + 127) / 255. The sum stays below
// 65536, so it fits a 16-bit lane, and (x + 1 + (x >> 8)) >> 8 is x / 255 exactly there.
constexpr std::uint32_t kLowChannels = 0x00FF00FF;  // two channels, in bits 0-7 and 16-23
constexpr std::uint32_t kRoundHalf = 0x007F007F;
constexpr std::uint32_t kLaneOne = 0x00010001;

constexpr std::uint32_t BlendChannelPair(std::uint32_t color, std::uint32_t under,
                                         std::uint32_t alpha) {
    const std::uint32_t sum = color * alpha + under * (255 - alpha) + kRoundHalf;
    return ((sum + kLaneOne + ((sum >> 8) & kLowChannels)) >> 8) & kLowChannels;
}

void BlendPixels(QRgb* pixels, const std::uint8_t* coverage, std::size_t count, QRgb color) {
    const std::uint32_t redBlue = color & kLowChannels;
    const std::uint32_t alphaGreen = (color >> 8) & kLowChannels;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t alpha = coverage[i];
        if (alpha == 0) continue;  // blends to the pixel as it is
        const std::uint32_t under = pixels[i];
        pixels[i] = BlendChannelPair(redBlue, under & kLowChannels, alpha) |
                    (BlendChannelPair(alphaGreen, (under >> 8) & kLowChannels, alpha) << 8);
    }
}

#ifdef __SSE2__
// Eight channels, two pixels, in 16-bit lanes.
__m128i BlendChannels(__m128i color, __m128i under, __m128i alpha) {
    const __m128i opaque = _mm_set1_epi16(255);
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(color, alpha),
                                    _mm_mullo_epi16(under, _mm_sub_epi16(opaque, alpha))),
                      _mm_set1_epi16(127));
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(sum, _mm_set1_epi16(1)), _mm_srli_epi16(sum, 8)), 8);
}
#endif

#ifdef GLYPHKILN_HAVE_AVX2_PATH
// Sixteen channels, four pixels, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i BlendChannelsAvx2(__m256i color, __m256i under,
                                                                 __m256i alpha) {
    const __m256i opaque = _mm256_set1_epi16(255);
    const __m256i sum = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(color, alpha),
                         _mm256_mullo_epi16(under, _mm256_sub_epi16(opaque, alpha))),
        _mm256_set1_epi16(127));
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(1)), _mm256_srli_epi16(sum, 8)),
        8);
}

// The same blend, eight pixels a step, for processors with AVX2 (chosen at run time, so the program
// still runs on those without). Returns how many pixels it blended: whole steps only.
__attribute__((target("avx2"))) std::size_t BlendRowAvx2(QRgb* pixels, const std::uint8_t* coverage,
                                                         std::size_t count, QRgb color) {
    constexpr std::size_t kStep = 8;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i colors = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(color)), zero);
    // Multiplying a pixel's coverage by this puts it in all four of the pixel's bytes.
    const __m256i spread = _mm256_set1_epi32(0x01010101);
    std::size_t done = 0;
    for (; done + kStep <= count; done += kStep) {
        std::uint64_t eightAlphas;
        std::memcpy(&eightAlphas, coverage + done, sizeof eightAlphas);
        if (eightAlphas == 0) continue;  // leaves the pixels exactly as they are
        auto* at = reinterpret_cast<__m256i*>(pixels + done);
        const __m256i under = _mm256_loadu_si256(at);
        const __m256i alphas = _mm256_mullo_epi32(
            _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(std::int64_t(eightAlphas))), spread);
        // The unpacks and the pack work within each 128-bit half alike, so pixels keep their place.
        const __m256i low = BlendChannelsAvx2(colors, _mm256_unpacklo_epi8(under, zero),
                                              _mm256_unpacklo_epi8(alphas, zero));
        const __m256i high = BlendChannelsAvx2(colors, _mm256_unpackhi_epi8(under, zero),
                                               _mm256_unpackhi_epi8(alphas, zero));
        _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
    }
    return done;
}

// Asked once, at the first blend: the processor check must not run before the compiler runtime's
// own start-up has filled in what it reads.
bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

// Blends one row of coverage into one row of RGB32 pixels, several pixels a step where the
// processor can.
void BlendRow(QRgb* pixels, const std::uint8_t* coverage, std::size_t count, QRgb color) {
    std::size_t done = 0;
#ifdef GLYPHKILN_HAVE_AVX2_PATH
    if (HasAvx2()) done = BlendRowAvx2(pixels, coverage, count, color);
#endif
#ifdef __SSE2__
    constexpr std::size_t kStep = 4;
    const __m128i zero = _mm_setzero_si128();
    const __m128i colors = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    for (; done + kStep <= count; done += kStep) {
        std::uint32_t fourAlphas;
        std::memcpy(&fourAlphas, coverage + done, sizeof fourAlphas);
        // Most of a glyph's box is bare, and a coverage of 0 leaves a pixel exactly as it is.
        if (fourAlphas == 0) continue;
        const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + done));
        // Each pixel's coverage in all four of its channels.
        __m128i alphas = _mm_cvtsi32_si128(int(fourAlphas));
        alphas = _mm_unpacklo_epi8(alphas, alphas);
        alphas = _mm_unpacklo_epi16(alphas, alphas);
        const __m128i low =
            BlendChannels(colors, _mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(alphas, zero));
        const __m128i high =
            BlendChannels(colors, _mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(alphas, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + done), _mm_packus_epi16(low, high));
    }
#endif
    BlendPixels(pixels + done, coverage + done, count - done, color);
}

}  // namespace

void CachedTextPainter::TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                                const QString& text) {
    if (text.isEmpty() || canvas.isNull()) return;
    const CoverageMask& mask = MaskFor(font, text);
    Blend(canvas, mask, color, std::int64_t(x) + mask.left, std::int64_t(y) + mask.top);
}

std::vector<CachedTextPainter::FontMasks>::iterator CachedTextPainter::FindFont(const QFont& font) {
    return std::find_if(fonts_.begin(), fonts_.end(),
                        [&](const FontMasks& entry) { return entry.font == font; });
}

CachedTextPainter::FontMasks& CachedTextPainter::EntryFor(const QFont& font) {
    const auto found = FindFont(font);
    if (found == fonts_.end()) {
        if (fonts_.size() == kMaxFonts) fonts_.pop_back();
        fonts_.insert(fonts_.begin(), FontMasks{font, {}});
    } else if (found != fonts_.begin()) {
        std::rotate(fonts_.begin(), found, found + 1);
    }
    return fonts_.front();
}

CachedTextPainter::Masks::iterator CachedTextPainter::Keep(Masks& masks, const QString& text,
                                                           CoverageMask mask) {
    if (masks.size() >= kMaxMasksPerFont) masks.clear();
    return masks.insert(text, std::move(mask));
}

const CoverageMask& CachedTextPainter::MaskFor(const QFont& font, const QString& text) {
    Masks& masks = EntryFor(font).masks;
    auto mask = masks.find(text);
    if (mask == masks.end()) mask = Keep(masks, text, MaskRasteriser(font).Rasterise(text));
    return *mask;
}

void CachedTextPainter::Prepare(std::span<const TextRequest> requests) {
    // The distinct texts not held yet; their fonts stay in requests.
    std::vector<const TextRequest*> missing;
    {
        QHash<QFont, QSet<QString>> seen;
        for (const TextRequest& request : requests) {
            if (request.text.isEmpty()) continue;
            const auto held = FindFont(request.font);
            if (held != fonts_.end() && held->masks.contains(request.text)) continue;
            QSet<QString>& texts = seen[request.font];
            if (texts.contains(request.text)) continue;
            texts.insert(request.text);
            missing.push_back(&request);
        }
    }
    if (missing.empty()) return;

    std::vector<CoverageMask> masks(missing.size());
    std::atomic<std::size_t> next{0};
    const auto rasteriseShare = [&] {
        std::vector<std::pair<QFont, std::unique_ptr<MaskRasteriser>>> rasterisers;
        for (;;) {
            const std::size_t first = next.fetch_add(kTextsPerTake);
            if (first >= missing.size()) return;
            const std::size_t last = std::min(first + kTextsPerTake, missing.size());
            for (std::size_t i = first; i < last; ++i) {
                const TextRequest& request = *missing[i];
                auto rasteriser =
                    std::find_if(rasterisers.begin(), rasterisers.end(),
                                 [&](const auto& r) { return r.first == request.font; });
                if (rasteriser == rasterisers.end())
                    rasteriser =
                        rasterisers.emplace(rasterisers.end(), request.font,
                                            std::make_unique<MaskRasteriser>(request.font));
                masks[i] = rasteriser->second->Rasterise(request.text);
            }
        }
    };

    RunShares(ThreadsFor(missing.size(), kMinTextsPerThread), rasteriseShare);

    for (std::size_t i = 0; i < missing.size(); ++i)
        Keep(EntryFor(missing[i]->font).masks, missing[i]->text, std::move(masks[i]));
}

void CachedTextPainter::Blend(QImage& canvas, const CoverageMask& mask, QRgb color,
                              std::int64_t left, std::int64_t top) {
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

    const QRgb solid = color | ~RGB_MASK;
    const std::size_t count = std::size_t(x1 - x0);
    uchar* const bits = canvas.bits();
    const qsizetype stride = canvas.bytesPerLine();
    for (std::int64_t y = y0; y < y1; ++y)
        BlendRow(reinterpret_cast<QRgb*>(bits + y * stride) + x0,
                 mask.coverage.data() + (y - top) * mask.width + (x0 - left), count, solid);
}

}  // namespace glyphkiln
