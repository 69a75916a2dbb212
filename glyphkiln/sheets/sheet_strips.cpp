#include "glyphkiln/sheets/sheet_strips.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "glyphkiln/sheets/blend_kernels.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/precondition.h"

namespace glyphkiln {

namespace {

static_assert(kSheetHeight % kStripRows == 0, "the strips tile the sheet");
static_assert(kStripRows % kCellSize != 0, "strip edges cut through cells");
// So that a strip is drawn in pairs, in half the bytes of its RGB32 pixels.
static_assert(qRed(kBackgroundColor) == qGreen(kBackgroundColor) &&
                  qRed(kShadowColor) == qGreen(kShadowColor) &&
                  qRed(kGlyphColor) == qGreen(kGlyphColor),
              "every colour of the sheets has its green equal to its red");

struct Reach {
    std::size_t index;  // into the placed characters
    int firstRow;
    int lastRow;
};

// A mask whose rows are padded with zero coverage to whole steps of BlendPairSteps, and a step
// more, so that a blend clipped on the left still reads its own row alone. Made once for a
// character's copies.
class PaddedMask {
public:
    void Load(const CoverageMask& mask) {
        mask_ = &mask;
        stride_ = (std::size_t(mask.width) + kPairStep - 1) / kPairStep * kPairStep + kPairStep;
        coverage_.assign(stride_ * std::size_t(mask.height), 0);
        for (std::size_t row = 0; row < std::size_t(mask.height); ++row)
            std::memcpy(coverage_.data() + row * stride_,
                        mask.coverage.data() + row * std::size_t(mask.width),
                        std::size_t(mask.width));
    }

    const CoverageMask& Mask() const { return *mask_; }
    const std::uint8_t* Coverage() const { return coverage_.data(); }
    std::size_t Stride() const { return stride_; }

private:
    const CoverageMask* mask_ = nullptr;
    std::size_t stride_ = 0;
    std::vector<std::uint8_t> coverage_;
};

// One strip of a sheet in pairs (see BlendPairSteps), row by row. Each row has a step's room past
// the sheet's right edge, which whole steps blend into and nothing reads.
class PairStrip {
public:
    // Every strip starts in `ground`.
    explicit PairStrip(QRgb ground) : pairs_(2 * kRowPairs * kStripRows) {
        for (std::size_t at = 0; at < pairs_.size(); at += 2) {
            pairs_[at] = std::uint8_t(qBlue(ground));
            pairs_[at + 1] = std::uint8_t(qRed(ground));
        }
        ground_ = pairs_;
    }

    void Clear() { std::memcpy(pairs_.data(), ground_.data(), pairs_.size()); }

    // Blends the mask in `color` with the top-left corner of its character cell at (x, y),
    // clipped, as TextOut draws on an RGB32 canvas. The last step of a row reaches either past
    // the mask's right edge, where the padding's zero coverage keeps the pairs as they are, or
    // into the room past the sheet's.
    void Blend(const PaddedMask& padded, QRgb color, int x, int y) {
        const MaskBlock block = ClipMask(padded.Mask(), x, y, kSheetWidth, kStripRows);
        if (block.Empty()) return;
        const std::size_t steps = (std::size_t(block.x1 - block.x0) + kPairStep - 1) / kPairStep;
        BlendPairSteps(
            pairs_.data() + 2 * (std::size_t(block.y0) * kRowPairs + std::size_t(block.x0)),
            kRowPairs, padded.Coverage() + block.row * padded.Stride() + block.column,
            std::ptrdiff_t(padded.Stride()), steps, std::size_t(block.y1 - block.y0), color);
    }

    void Quantize(std::span<char> out) {
        PLATFORM_EXPECTS(out.size() == std::size_t(kSheetWidth) * kStripRows);
        for (std::size_t row = 0; row < kStripRows; ++row)
            QuantizePairs(pairs_.data() + 2 * row * kRowPairs, kSheetWidth,
                          out.data() + row * kSheetWidth);
    }

private:
    static constexpr std::size_t kRowPairs = kSheetWidth + kPairStep;

    std::vector<std::uint8_t> pairs_;
    std::vector<std::uint8_t> ground_;
};

void DrawSheet(char sheet, std::span<const PlacedChar> placed, const std::vector<Reach>& reaches,
               const GlyphStyle& style, TextPainter& painter, PairStrip& strip,
               std::span<char> out) {
    PaddedMask padded;
    for (int top = 0; top < kSheetHeight; top += kStripRows) {
        strip.Clear();
        const int bottom = top + kStripRows - 1;
        // In code order, as on a whole sheet: where drawings overlap, the later one blends over.
        for (const Reach& reach : reaches) {
            const PlacedChar& character = placed[reach.index];
            if (character.cell.sheet != sheet || reach.lastRow < top || reach.firstRow > bottom)
                continue;
            const CoverageMask* mask = painter.Coverage(character.font, character.text);
            PLATFORM_EXPECTS(mask);
            padded.Load(*mask);
            ForEachCopy(style, character.cell.x, character.cell.y - top,
                        [&](QRgb color, int x, int y) { strip.Blend(padded, color, x, y); });
        }
        strip.Quantize(
            out.subspan(std::size_t(top) * kSheetWidth, std::size_t(kStripRows) * kSheetWidth));
    }
}

}  // namespace

QuantizedSheets DrawSheetsInStrips(std::span<const PlacedChar> placed, const GlyphStyle& style,
                                   TextPainter& painter) {
    std::vector<Reach> reaches;
    reaches.reserve(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
        if (const std::optional<std::pair<int, int>> rows = PlacedRows(placed[i], style, painter))
            reaches.push_back({i, rows->first, rows->second});
    // Both sheets on this thread: beside the blending and the quantising of a strip, another
    // thread's start and its first touches of memory took as long as the sheet it took over.
    PairStrip strip(kBackgroundColor);
    QuantizedSheets sheets;
    DrawSheet('A', placed, reaches, style, painter, strip, sheets.A());
    DrawSheet('B', placed, reaches, style, painter, strip, sheets.B());
    return sheets;
}

}  // namespace glyphkiln
