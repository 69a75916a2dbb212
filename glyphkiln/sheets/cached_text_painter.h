#pragma once

#include <QFont>
#include <QHash>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {

class FreeTypeFace;
class GlyphInkCache;

/// Fills the mask's peaks from its coverage; every mask the painters keep has them.
void MeasurePeaks(CoverageMask& mask);

/// The text's coverage mask as Qt's painter draws it, which every mask of the painter equals.
CoverageMask QtCoverageMask(const QFont& font, const QString& text);

/// The text painter of the sheets and the preview. Each distinct (font, text) is rasterised once
/// into a coverage mask, which every later drawing blends in its colour: a sheet build draws each
/// character up to five times (shadows and glyph) and the next build draws the same ones again.
/// Prepare rasterises a whole build's characters at once, on every core.
class CachedTextPainter : public TextPainter {
public:
    /// Draws the text with the top-left corner of its character cell at (x, y), clipped, on an
    /// RGB32 canvas (any other format stops the program: no canvas of the tools has one).
    void TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                 const QString& text) override;
    /// Rasterises the texts it does not hold yet, spread over the processor's cores.
    void Prepare(std::span<const TextRequest> requests) override;
    /// From the text's cached coverage mask, rasterised as a drawing would.
    QRect InkBox(const QFont& font, const QString& text, int minCoverage) override;
    /// The text's cached coverage mask, rasterised first where it is not held.
    const CoverageMask* Coverage(const QFont& font, const QString& text) override;

    /// The mask held for the text, or null.
    const CoverageMask* HeldMask(const QFont& font, const QString& text) const;
    /// How many masks Prepare has had FreeType draw straight rather than Qt's painter.
    std::size_t DrawnByFreeType() const { return drawnByFreeType_; }

    /// For a painter asked for ink boxes rather than drawings (a check): Prepare takes the box
    /// and peaks of each glyph FreeType would draw from `cache` where it holds them, and keeps
    /// there those it draws. A drawing or a coverage of such a text is rasterised when asked for.
    /// The cache outlives the painter's use of it; null keeps nothing.
    void KeepInkIn(GlyphInkCache* cache) { inkCache_ = cache; }
    /// How many masks Prepare has taken from the ink cache.
    std::size_t TakenFromCache() const { return takenFromCache_; }

private:
    struct FontMasks {
        QFont font;
        QHash<QString, CoverageMask> masks;
        // Whether FreeType draws the font's single glyphs straight, decided by comparing a few
        // of them with Qt's drawings; the face is null where it does not.
        bool freeTypeDecided = false;
        std::shared_ptr<const FreeTypeFace> freeType;
        int ascent = 0;
    };

    using Masks = QHash<QString, CoverageMask>;

    std::vector<FontMasks>::iterator FindFont(const QFont& font);
    FontMasks& EntryFor(const QFont& font);
    // Stores a text's mask, first dropping the font's masks when it holds as many as it may.
    static Masks::iterator Keep(Masks& masks, const QString& text, CoverageMask mask);
    // What of a mask the caller reads: masks from the ink cache hold the peaks alone.
    enum class Need { Peaks, Coverage };
    CoverageMask& MaskFor(const QFont& font, const QString& text, Need need);

    std::vector<FontMasks> fonts_;  // most recently used first
    std::size_t drawnByFreeType_ = 0;
    GlyphInkCache* inkCache_ = nullptr;
    std::size_t takenFromCache_ = 0;
};

}  // namespace glyphkiln
