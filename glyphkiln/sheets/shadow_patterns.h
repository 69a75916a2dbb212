#pragma once

#include <QStringList>
#include <span>

namespace glyphkiln {

/// One black copy drawn before a glyph, offset from the glyph's own position.
struct ShadowOffset {
    int dx;
    int dy;
};

/// The shadow under every glyph: none ("无"), or one of the patterns "A" to "F".
enum class ShadowMode { None, A, B, C, D, E, F };
inline constexpr int kShadowModeCount = 7;

/// The shadow modes as the settings file, the command line and the findings spell them, in their
/// enum's order.
const QStringList& ShadowWords();

/// The black copies of a shadow mode in drawing order; none for a value outside the modes.
std::span<const ShadowOffset> ShadowPattern(ShadowMode mode);

}  // namespace glyphkiln
