#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyphkiln {

/// The coverage of one text as drawn, cut to the box of its visible pixels.
struct CoverageMask {
    int left = 0;  // from the cell's left edge to the first column of coverage
    int top = 0;   // from the cell's top edge to the first row of coverage
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width x height, row by row
    // The most coverage of each row, then of each column: the ink box at any least coverage
    // follows from them without reading the pixels again.
    std::vector<std::uint8_t> peaks;
};

/// Where a mask blended with the top-left corner of its character cell at (x, y) lands on a canvas
/// of `width` x `height` pixels: the canvas's columns [x0, x1) and rows [y0, y1), which start at
/// the mask's column `column` and row `row`. Empty when it lands on none.
struct MaskBlock {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::size_t column = 0, row = 0;

    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

inline MaskBlock ClipMask(const CoverageMask& mask, int x, int y, std::int64_t width,
                          std::int64_t height) {
    const std::int64_t left = std::int64_t(x) + mask.left;
    const std::int64_t top = std::int64_t(y) + mask.top;
    MaskBlock block;
    block.x0 = std::max<std::int64_t>(left, 0);
    block.y0 = std::max<std::int64_t>(top, 0);
    block.x1 = std::min<std::int64_t>(left + mask.width, width);
    block.y1 = std::min<std::int64_t>(top + mask.height, height);
    if (block.Empty()) return block;
    block.column = std::size_t(block.x0 - left);
    block.row = std::size_t(block.y0 - top);
    return block;
}

}  // namespace glyphkiln
