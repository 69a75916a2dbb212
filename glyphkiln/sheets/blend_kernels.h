#pragma once

// Blending a text's coverage, in one colour, into pixels. Every channel (alpha too) becomes
// (colour * coverage + under * (255 - coverage) + 127) / 255, so a coverage of 0 leaves its pixel
// exactly as it is.

#include <QRgb>
#include <cstddef>
#include <cstdint>

namespace glyphkiln {

/// Blends `count` RGB32 pixels one at a time: the reference every kernel gives the bytes of.
void BlendPixelsPlain(QRgb* pixels, const std::uint8_t* coverage, std::size_t count, QRgb color);

/// Blends `rows` rows of `width` RGB32 pixels, as BlendPixelsPlain blends each. The strides are in
/// pixels and coverage bytes.
void BlendRows(QRgb* pixels, std::ptrdiff_t pixelStride, const std::uint8_t* coverage,
               std::ptrdiff_t coverageStride, std::size_t width, std::size_t rows, QRgb color);

// Pairs: pixels of two bytes, blue and then red, whose green is their red. Blending colours whose
// green is their red keeps every pixel so: such a canvas holds the RGB32 pixels of the same
// drawing in half the bytes, and every channel blends as BlendPixelsPlain blends it.

/// Whether the build has the AVX2 pair kernel and this processor can run it; asked at the first
/// call, after the compiler runtime's own processor detection.
bool HasAvx2();

/// The pairs BlendPairSteps blends at a time in a row.
inline constexpr std::size_t kPairStep = 16;

/// The kernels BlendPairSteps can blend with: one pair at a time, or sixteen with AVX2 (where
/// `HasAvx2()`). A command's build spends a tenth of its processor time here: AVX2 pays.
enum class PairKernel { Plain, Avx2 };

/// The widest pair kernel of the build that this processor can run.
PairKernel WidestPairKernel();

/// Blends `rows` rows of `steps` x kPairStep pairs, with `kernel`, which must be available. A
/// text's mask padded with zero coverage to whole steps leaves the pairs past its width exactly as
/// they are. The strides are in pairs and coverage bytes; the colour's green must be its red.
void BlendPairSteps(std::uint8_t* pairs, std::ptrdiff_t pairStride, const std::uint8_t* coverage,
                    std::ptrdiff_t coverageStride, std::size_t steps, std::size_t rows, QRgb color,
                    PairKernel kernel = WidestPairKernel());

}  // namespace glyphkiln
