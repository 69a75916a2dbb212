#include "glyphkiln/sheets/cached_text_painter.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>

#include "glyphkiln/sheets/blend_kernels.h"
#include "glyphkiln/sheets/freetype_glyphs.h"
#include "glyphkiln/sheets/glyph_ink_cache.h"
#include "glyphkiln/sheets/inked_box.h"
#include "glyphkiln/sheets/parallel.h"
#include "platform/precondition.h"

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

// Fewer texts than this per core are not worth another thread: each thread's FreeType analyses the
// face again and holds memory of its own, about 1.5 ms of processor time a thread. On 15 cores the
// sample table's build took 1.40x the FreeType-only program's processor time and 33.0 MiB with 64
// (15 threads); on a quiet machine 1.40x and 0.76x its wall time with 512 (5 threads), 1.31x and
// 0.88x with 900 (3 threads), 1.32x and 1.05x with 1024 (2 threads).
constexpr std::size_t kMinTextsPerThread = 900;
// Texts a thread takes at a time from the shared list.
constexpr std::size_t kTextsPerTake = 16;
// Single glyphs of a font drawn both by FreeType and by Qt before FreeType draws the rest alone.
constexpr int kProofGlyphs = 8;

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

    const QFont& font() const { return font_; }
    const QRawFont& raw() const { return raw_; }
    int ascent() const { return ascent_; }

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
            const QRect visible = InkedBox(reinterpret_cast<const QRgb*>(scratch_.constBits()),
                                           scratch_.bytesPerLine() / std::ptrdiff_t(sizeof(QRgb)),
                                           width, height, [](QRgb pixel) { return pixel != 0; });
            CoverageMask mask;
            if (visible.isEmpty()) return mask;  // nothing visible, such as blanks
            const int x0 = visible.left(), y0 = visible.top();
            const int x1 = visible.right(), y1 = visible.bottom();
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
            MeasurePeaks(mask);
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

// Blends the mask in `color` with the top-left corner of its character cell at (x, y), clipped.
void BlendMask(QImage& canvas, const CoverageMask& mask, QRgb color, int x, int y) {
    // The sheets and the preview strip are RGB32, the one format the blend kernels write.
    PLATFORM_EXPECTS(canvas.format() == QImage::Format_RGB32);
    const MaskBlock block = ClipMask(mask, x, y, canvas.width(), canvas.height());
    if (block.Empty()) return;

    const QRgb solid = color | ~RGB_MASK;  // RGB32 pixels stay opaque
    const qsizetype stride = canvas.bytesPerLine();
    BlendRows(reinterpret_cast<QRgb*>(canvas.bits() + block.y0 * stride) + block.x0,
              stride / qsizetype(sizeof(QRgb)),
              mask.coverage.data() + block.row * std::size_t(mask.width) + block.column, mask.width,
              std::size_t(block.x1 - block.x0), std::size_t(block.y1 - block.y0), solid);
}

// The box of the mask's pixels of at least `minCoverage`, from the top-left corner of its cell:
// the rows and the columns whose peaks reach it.
QRect InkBoxOf(const CoverageMask& mask, int minCoverage) {
    PLATFORM_EXPECTS(mask.peaks.size() == std::size_t(mask.height) + std::size_t(mask.width));
    const auto inked = [minCoverage](std::uint8_t peak) { return peak >= minCoverage; };
    const std::uint8_t* const rows = mask.peaks.data();
    const QRect down = InkedBox(rows, mask.height, mask.height, 1, inked);
    if (down.isEmpty()) return {};
    const QRect across = InkedBox(rows + mask.height, mask.width, mask.width, 1, inked);
    return QRect(QPoint(across.left(), down.left()), QPoint(across.right(), down.right()))
        .translated(mask.left, mask.top);
}

// A font of the texts a Prepare rasterises, and whether FreeType draws its single glyphs.
struct FontPlan {
    QFont font;
    std::size_t first = 0;  // its first text among the missing ones
    bool decided = false;
    std::shared_ptr<const FreeTypeFace> freeType;  // null: Qt's painter draws every text
    int ascent = 0;
};

// Decides whether FreeType draws the font's single glyphs: its first few among the missing texts
// are drawn both ways (Qt's drawings kept as their masks) and must agree pixel for pixel.
// The FreeType the comparisons drew with is kept in `proven`, for a rasterising thread to go on
// with.
void ProveFreeType(FontPlan& plan, const std::vector<const TextRequest*>& missing,
                   std::vector<CoverageMask>& masks, std::vector<char>& drawn,
                   std::unique_ptr<FreeTypeGlyphs>& proven) {
    MaskRasteriser qt(plan.font);
    plan.ascent = qt.ascent();
    plan.freeType = nullptr;
    std::shared_ptr<const FreeTypeFace> face = FindFreeTypeFace(qt.font(), qt.raw());
    if (!face) {
        plan.decided = true;
        return;
    }
    auto glyphs = std::make_unique<FreeTypeGlyphs>(face);
    int proved = 0;
    for (std::size_t i = plan.first; i < missing.size() && proved < kProofGlyphs; ++i) {
        if (missing[i]->font != plan.font) continue;
        const QString& text = missing[i]->text;
        const unsigned glyph = glyphs->GlyphIndex(text);
        if (glyph == 0) continue;
        masks[i] = qt.Rasterise(text);
        drawn[i] = 1;
        CoverageMask mask;
        const QList<quint32> qtGlyphs = qt.raw().glyphIndexesForString(text);
        const bool same = qtGlyphs.size() == 1 && qtGlyphs.front() == glyph &&
                          glyphs->Render(glyph, plan.ascent, mask) && mask.left == masks[i].left &&
                          mask.top == masks[i].top && mask.width == masks[i].width &&
                          mask.height == masks[i].height && mask.coverage == masks[i].coverage;
        if (!same) {
            qCDebug(freetypeCategory).noquote()
                << plan.font.toString() << "stays with Qt: glyph" << glyph << "of" << text
                << "is drawn otherwise:" << QRect(mask.left, mask.top, mask.width, mask.height)
                << "against" << QRect(masks[i].left, masks[i].top, masks[i].width, masks[i].height);
            plan.decided = true;
            return;
        }
        ++proved;
    }
    // Without a single glyph to compare, the question waits for the next texts.
    if (proved == 0) return;
    plan.decided = true;
    plan.freeType = std::move(face);
    proven = std::move(glyphs);
}

}  // namespace

void MeasurePeaks(CoverageMask& mask) {
    const std::size_t width = std::size_t(std::max(mask.width, 0));
    const std::size_t height = std::size_t(std::max(mask.height, 0));
    PLATFORM_EXPECTS(mask.coverage.size() == width * height);
    mask.peaks.assign(height + width, 0);
    std::uint8_t* const rows = mask.peaks.data();
    std::uint8_t* const columns = rows + height;
    const std::uint8_t* line = mask.coverage.data();
    for (std::size_t y = 0; y < height; ++y, line += width) {
        std::uint8_t peak = 0;
        for (std::size_t x = 0; x < width; ++x) {
            peak = std::max(peak, line[x]);
            columns[x] = std::max(columns[x], line[x]);
        }
        rows[y] = peak;
    }
}

void CachedTextPainter::TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                                const QString& text) {
    if (text.isEmpty() || canvas.isNull()) return;
    BlendMask(canvas, MaskFor(font, text, Need::Coverage), color, x, y);
}

QRect CachedTextPainter::InkBox(const QFont& font, const QString& text, int minCoverage) {
    if (text.isEmpty()) return {};
    return InkBoxOf(MaskFor(font, text, Need::Peaks), minCoverage);
}

const CoverageMask* CachedTextPainter::Coverage(const QFont& font, const QString& text) {
    static const CoverageMask kNone;  // TextOut draws nothing of an empty text
    return text.isEmpty() ? &kNone : &MaskFor(font, text, Need::Coverage);
}

std::vector<CachedTextPainter::FontMasks>::iterator CachedTextPainter::FindFont(const QFont& font) {
    return std::find_if(fonts_.begin(), fonts_.end(),
                        [&](const FontMasks& entry) { return entry.font == font; });
}

CachedTextPainter::FontMasks& CachedTextPainter::EntryFor(const QFont& font) {
    const auto found = FindFont(font);
    if (found == fonts_.end()) {
        if (fonts_.size() == kMaxFonts) fonts_.pop_back();
        FontMasks entry;
        entry.font = font;
        fonts_.insert(fonts_.begin(), std::move(entry));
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

CoverageMask& CachedTextPainter::MaskFor(const QFont& font, const QString& text, Need need) {
    Masks& masks = EntryFor(font).masks;
    auto mask = masks.find(text);
    if (mask == masks.end()) {
        mask = Keep(masks, text, MaskRasteriser(font).Rasterise(text));
    } else if (need == Need::Coverage &&
               mask->coverage.size() != std::size_t(mask->width) * std::size_t(mask->height)) {
        // Taken from the ink cache without its coverage: FreeType's drawing was proven to be
        // Qt's, so Qt's path gives the coverage that belongs to the box.
        *mask = MaskRasteriser(font).Rasterise(text);
    }
    return *mask;
}

void CachedTextPainter::Prepare(std::span<const TextRequest> requests) {
    // The distinct texts not held yet; their fonts stay in requests.
    std::vector<const TextRequest*> missing;
    {
        // By font, in the order first asked for: a build asks for a few fonts, mostly the same one
        // many times in a row, and a font is compared more cheaply than it is hashed.
        struct FontTexts {
            const QFont* font;
            const Masks* held;
            QSet<QString> seen;
        };
        std::vector<FontTexts> byFont;
        std::size_t last = 0;
        for (const TextRequest& request : requests) {
            if (request.text.isEmpty()) continue;
            if (last == byFont.size() || *byFont[last].font != request.font) {
                last = std::size_t(
                    std::find_if(byFont.begin(), byFont.end(),
                                 [&](const FontTexts& f) { return *f.font == request.font; }) -
                    byFont.begin());
                if (last == byFont.size()) {
                    const auto held = FindFont(request.font);
                    byFont.push_back(
                        {&request.font, held != fonts_.end() ? &held->masks : nullptr, {}});
                }
            }
            FontTexts& texts = byFont[last];
            if (texts.held && texts.held->contains(request.text)) continue;
            const qsizetype before = texts.seen.size();
            texts.seen.insert(request.text);
            if (texts.seen.size() != before) missing.push_back(&request);
        }
    }
    if (missing.empty()) return;

    std::vector<CoverageMask> masks(missing.size());
    std::vector<char> drawn(missing.size(), 0);  // already, by the comparisons of a proof
    std::vector<FontPlan> plans;
    std::vector<std::size_t> planOf(missing.size());
    for (std::size_t i = 0; i < missing.size(); ++i) {
        const QFont& font = missing[i]->font;
        const auto plan = std::find_if(plans.begin(), plans.end(),
                                       [&](const FontPlan& p) { return p.font == font; });
        planOf[i] = std::size_t(plan - plans.begin());
        if (plan != plans.end()) continue;
        FontPlan& added = plans.emplace_back();
        added.font = font;
        added.first = i;
        if (const auto held = FindFont(font); held != fonts_.end() && held->freeTypeDecided) {
            added.decided = true;
            added.freeType = held->freeType;
            added.ascent = held->ascent;
        }
    }
    // FreeType as the proofs left it, each taken over by the first thread to draw the font's texts:
    // a face's first glyph costs FreeType's analysis of the whole face, done once less.
    std::vector<std::unique_ptr<FreeTypeGlyphs>> proven(plans.size());
    std::mutex provenTaken;
    // On this thread: its Qt font engines stay for the next drawings in the fonts (the build's
    // look-up of missing characters, the preview), and a thread of its own would cost more than
    // those engines' pages weigh.
    for (std::size_t p = 0; p < plans.size(); ++p)
        if (!plans[p].decided) ProveFreeType(plans[p], missing, masks, drawn, proven[p]);

    // The glyph FreeType draws each text as, where the ink cache is to keep it.
    std::vector<unsigned> cacheGlyph(inkCache_ ? missing.size() : 0, 0);
    std::vector<char> byFreeTypeAt(cacheGlyph.size(), 0);
    if (inkCache_) {
        for (std::size_t i = 0; i < missing.size(); ++i) {
            const std::size_t p = planOf[i];
            if (drawn[i] || !plans[p].freeType) continue;
            // Made here where no proof made it, and taken over by a rasterising thread as a
            // proof's is.
            if (!proven[p]) proven[p] = std::make_unique<FreeTypeGlyphs>(plans[p].freeType);
            const unsigned glyph = proven[p]->GlyphIndex(missing[i]->text);
            if (glyph == 0) continue;
            if (const CoverageMask* kept =
                    inkCache_->Find(*plans[p].freeType, plans[p].ascent, glyph)) {
                masks[i] = *kept;
                drawn[i] = 1;
                ++takenFromCache_;
            } else {
                cacheGlyph[i] = glyph;
            }
        }
    }

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> byFreeType{0};
    const auto rasteriseShare = [&] {
        // This thread's FreeType and Qt rasterisers, by plan, each made when first needed.
        struct Rasterisers {
            std::unique_ptr<FreeTypeGlyphs> freeType;
            std::unique_ptr<MaskRasteriser> qt;
        };
        std::vector<Rasterisers> rasterisers(plans.size());
        std::size_t drawnHere = 0;
        for (;;) {
            const std::size_t first = next.fetch_add(kTextsPerTake);
            if (first >= missing.size()) break;
            const std::size_t last = std::min(first + kTextsPerTake, missing.size());
            for (std::size_t i = first; i < last; ++i) {
                if (drawn[i]) continue;
                const FontPlan& plan = plans[planOf[i]];
                Rasterisers& r = rasterisers[planOf[i]];
                const QString& text = missing[i]->text;
                if (plan.freeType && !r.freeType) {
                    {
                        const std::lock_guard taking(provenTaken);
                        r.freeType = std::move(proven[planOf[i]]);
                    }
                    if (!r.freeType) r.freeType = std::make_unique<FreeTypeGlyphs>(plan.freeType);
                }
                if (r.freeType) {
                    const unsigned glyph = r.freeType->GlyphIndex(text);
                    if (glyph != 0 && r.freeType->Render(glyph, plan.ascent, masks[i])) {
                        if (!cacheGlyph.empty()) byFreeTypeAt[i] = 1;
                        ++drawnHere;
                        continue;
                    }
                }
                if (!r.qt) r.qt = std::make_unique<MaskRasteriser>(plan.font);
                masks[i] = r.qt->Rasterise(text);
            }
        }
        byFreeType += drawnHere;
    };

    // Only the texts still to draw are worth threads: the proofs and the ink cache gave the rest.
    const int threads =
        ThreadsFor(std::size_t(std::count(drawn.begin(), drawn.end(), 0)), kMinTextsPerThread);
    RunShares(threads, rasteriseShare);
    proven.clear();  // a font whose texts the proof drew all
    for (std::size_t i = 0; i < cacheGlyph.size(); ++i)
        if (cacheGlyph[i] != 0 && byFreeTypeAt[i])
            inkCache_->Add(*plans[planOf[i]].freeType, plans[planOf[i]].ascent, cacheGlyph[i],
                           masks[i]);
    // Faulted in around every glyph read, most of a face file would otherwise stay resident
    // beside the sheets.
    for (const FontPlan& plan : plans)
        if (plan.freeType) ReleaseFacePages(*plan.freeType);
    drawnByFreeType_ += byFreeType;
    qCDebug(freetypeCategory) << byFreeType.load() << "of" << missing.size()
                              << "texts drawn by FreeType straight";

    for (const FontPlan& plan : plans) {
        FontMasks& entry = EntryFor(plan.font);
        entry.freeTypeDecided = plan.decided;
        entry.freeType = plan.freeType;
        entry.ascent = plan.ascent;
    }
    for (std::size_t i = 0; i < missing.size(); ++i)
        Keep(EntryFor(missing[i]->font).masks, missing[i]->text, std::move(masks[i]));
}

const CoverageMask* CachedTextPainter::HeldMask(const QFont& font, const QString& text) const {
    for (const FontMasks& entry : fonts_) {
        if (entry.font != font) continue;
        const auto mask = entry.masks.constFind(text);
        return mask == entry.masks.cend() ? nullptr : &*mask;
    }
    return nullptr;
}

CoverageMask QtCoverageMask(const QFont& font, const QString& text) {
    return MaskRasteriser(font).Rasterise(text);
}

}  // namespace glyphkiln
