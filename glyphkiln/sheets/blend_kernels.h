#pragma once

// Blending one row of a text's coverage, in one colour, into one row of RGB32 pixels. Every
// channel (alpha too) becomes (colour * coverage + under * (255 - coverage) + 127) / 255, so a
// coverage of 0 leaves its pixel exactly as it is. The plain kernel is the reference; the SSE2 and
// AVX2 kernels give the same bytes several pixels a step, and BlendRow chooses among them.

#include <QRgb>
#include <cstddef>
#include <cstdint>

namespace glyphkiln {

/// Blends `count` pixels one at a time.
void BlendPixelsPlain(QRgb* pixels, const std::uint8_t* coverage, std::size_t count, QRgb color);

/// Whether the build has the SSE2 kernel (every x86-64 build does).
bool HasSse2();

/// Blends the whole steps of four pixels with SSE2 and returns how many pixels that is; blends
/// nothing where `HasSse2()` is false.
std::size_t BlendPixelsSse2(QRgb* pixels, const std::uint8_t* coverage, std::size_t count,
                            QRgb color);

/// Whether the build has the AVX2 kernel and this processor can run it; asked at the first call,
/// after the compiler runtime's own processor detection.
bool HasAvx2();

/// Blends the whole steps of eight pixels with AVX2 and returns how many pixels that is. Call it
/// only where `HasAvx2()`.
std::size_t BlendPixelsAvx2(QRgb* pixels, const std::uint8_t* coverage, std::size_t count,
                            QRgb color);

/// Blends the whole row: the widest kernel the processor has, then the narrower ones for the rest.
void BlendRow(QRgb* pixels, const std::uint8_t* coverage, std::size_t count, QRgb color);

/// Blends `rows` rows of `width` pixels, as BlendRow blends each, the kernel chosen once for all:
/// a text's mask is a few rows of a few dozen pixels. The strides are in pixels and coverage bytes.
void BlendRows(QRgb* pixels, std::ptrdiff_t pixelStride, const std::uint8_t* coverage,
               std::ptrdiff_t coverageStride, std::size_t width, std::size_t rows, QRgb color);

// Pairs: pixels of two bytes, blue and then red, whose green is their red. Blending colours whose
// green is their red keeps every pixel so: such a canvas holds the RGB32 pixels of the same
// drawing in half the bytes, and every channel blends as BlendPixelsPlain blends it.

/// The pairs BlendPairSteps blends at a time in a row.
inline constexpr std::size_t kPairStep = 16;

/// The kernels BlendPairSteps can blend with: one pair at a time, eight with SSE2 (where
/// `HasSse2()`), sixteen with AVX2 (where `HasAvx2()`).
enum class PairKernel { Plain, Sse2, Avx2 };

/// The widest pair kernel of the build that this processor can run.
PairKernel WidestPairKernel();

/// BlendRows on pairs, in whole steps: `rows` rows of `steps` x kPairStep pairs, with `kernel`,
/// which must be available. A text's mask padded with zero coverage to whole steps leaves the
/// pairs past its width exactly as they are. The strides are in pairs and coverage bytes; the
/// colour's green must be its red.
void BlendPairSteps(std::uint8_t* pairs, std::ptrdiff_t pairStride, const std::uint8_t* coverage,
                    std::ptrdiff_t coverageStride, std::size_t steps, std::size_t rows, QRgb color,
                    PairKernel kernel = WidestPairKernel());

}  // namespace glyphkiln
