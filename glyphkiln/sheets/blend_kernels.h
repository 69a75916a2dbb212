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

}  // namespace glyphkiln
