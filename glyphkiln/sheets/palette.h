#pragma once

#include <QImage>
#include <QRgb>
#include <cstdint>
#include <string>

namespace glyphkiln {

/// The red channel (bits 0-7) of a 0x00BBGGRR colour.
constexpr int RedOf(std::int32_t color) { return color & 0xFF; }
/// The green channel (bits 8-15) of a 0x00BBGGRR colour.
constexpr int GreenOf(std::int32_t color) { return (color >> 8) & 0xFF; }
/// The blue channel (bits 16-23) of a 0x00BBGGRR colour.
constexpr int BlueOf(std::int32_t color) { return (color >> 16) & 0xFF; }

/// A sheet pixel as the 0x00BBGGRR colour value the classifier reads.
constexpr std::int32_t ColorFromRgb(QRgb pixel) {
    return std::int32_t(qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16));
}

/// The palette index (0 background, then 1, 5, 6, 3 by rising brightness) of a 0x00BBGGRR colour.
std::uint8_t ColorToPaletteIndex(std::int32_t color);

/// One palette index per pixel of a sheet, row by row from the top, left to right.
std::string QuantizeSheet(const QImage& sheet);

}  // namespace glyphkiln
