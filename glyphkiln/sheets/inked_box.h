#pragma once

#include <QRect>
#include <algorithm>
#include <cstddef>
#include <iterator>

namespace glyphkiln {

/// The box of the pixels `inked` accepts in a grid of `width` x `height` pixels whose rows start
/// `stride` pixels apart; an empty QRect when there are none. Row by row, only the ends of a row's
/// ink count: scanned from the left up to its first inked pixel, and from the right down to its
/// last.
template <typename Pixel, typename Inked>
QRect InkedBox(const Pixel* pixels, std::ptrdiff_t stride, int width, int height, Inked inked) {
    int x0 = width, y0 = -1, x1 = -1, y1 = -1;
    const Pixel* row = pixels;
    for (int y = 0; y < height; ++y, row += stride) {
        const Pixel* const end = row + width;
        const Pixel* const first = std::find_if(row, end, inked);
        if (first == end) continue;
        const auto last = std::find_if(std::make_reverse_iterator(end),
                                       std::make_reverse_iterator(first + 1), inked);
        x0 = std::min(x0, int(first - row));
        x1 = std::max(x1, int(last.base() - 1 - row));
        if (y0 < 0) y0 = y;
        y1 = y;
    }
    return x1 < 0 ? QRect() : QRect(QPoint(x0, y0), QPoint(x1, y1));
}

}  // namespace glyphkiln
