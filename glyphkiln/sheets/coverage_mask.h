#pragma once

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

}  // namespace glyphkiln
