#pragma once

#include <QImage>
#include <QRgb>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

/// The palette index of a background pixel: one whose blue exceeds both red and green by more
/// than kBackgroundBlueLead.
inline constexpr std::uint8_t kBackgroundIndex = 0;
inline constexpr int kBackgroundBlueLead = 133;
/// Every other pixel's index goes by its brightness (red + green + blue): kBandIndexes[0] below
/// the first floor, kBandIndexes[i + 1] from floor i on.
inline constexpr std::array<int, 3> kBandFloors{164, 455, 713};
inline constexpr std::array<std::uint8_t, 4> kBandIndexes{1, 5, 6, 3};

/// The palette index of a sheet pixel (its alpha aside).
std::uint8_t ColorToPaletteIndex(QRgb pixel);

/// One palette index per pixel of a sheet, row by row from the top, left to right.
std::string QuantizeSheet(const QImage& sheet);

/// QuantizeSheet into `out`, which holds one byte per pixel of the RGB32 `canvas`.
void QuantizeCanvas(const QImage& canvas, std::span<char> out);

/// One palette index per pair (two bytes a pixel, blue and then red, whose green is their red: see
/// BlendPairSteps), as ColorToPaletteIndex gives it for the pixel's colour.
void QuantizePairs(const std::uint8_t* pairs, std::size_t count, char* out);

/// Both sheets quantised, as "a.bin" and "b.bin" hold them.
QuantizedSheets QuantizeSheets(const Sheets& sheets);

}  // namespace glyphkiln
