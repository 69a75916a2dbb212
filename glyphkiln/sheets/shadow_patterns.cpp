/*
 * Maps a shadow mode to its list of offsets and supplies the word for each mode. The enum's
 * numeric value is the index into the pattern table, and the words follow the same order, so a new
 * or moved mode must change the enum, its count, the table and the words together.
 */
#include "glyphkiln/sheets/shadow_patterns.h"

#include <array>

namespace glyphkiln {

namespace {

constexpr std::array<ShadowOffset, 0> kNone{};
constexpr std::array<ShadowOffset, 1> kA{{{1, 1}}};
constexpr std::array<ShadowOffset, 1> kB{{{2, 2}}};
constexpr std::array<ShadowOffset, 2> kC{{{1, 1}, {2, 2}}};
constexpr std::array<ShadowOffset, 4> kD{{{1, 1}, {2, 2}, {2, 3}, {3, 2}}};
constexpr std::array<ShadowOffset, 4> kE{{{1, 1}, {2, 2}, {1, 2}, {2, 1}}};
constexpr std::array<ShadowOffset, 3> kF{{{1, 1}, {1, 2}, {2, 1}}};

// In the order of the modes.
constexpr std::array<std::span<const ShadowOffset>, kShadowModeCount> kPatterns{kNone, kA, kB, kC,
                                                                                kD,    kE, kF};

}  // namespace

std::span<const ShadowOffset> ShadowPattern(ShadowMode mode) {
    const int index = int(mode);
    // Checked before indexing, since an enum can hold a cast integer such as 7 or -1.
    if (index < 0 || index >= kShadowModeCount) return {};
    return kPatterns[std::size_t(index)];
}

const QStringList& ShadowWords() {
    static const QStringList words{QStringLiteral("none"), QStringLiteral("A"), QStringLiteral("B"),
                                   QStringLiteral("C"),    QStringLiteral("D"), QStringLiteral("E"),
                                   QStringLiteral("F")};
    return words;
}

}  // namespace glyphkiln
