#pragma once

#include <span>

namespace glyphkiln {

/// One black copy drawn before a glyph, offset from the glyph's own position.
struct ShadowOffset {
    int dx;
    int dy;
};

/// The black copies of a shadow mode (0 "无" to 6 "F") in drawing order; none for other modes.
std::span<const ShadowOffset> ShadowPattern(int shadowMode);

}  // namespace glyphkiln
