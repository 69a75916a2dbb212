/*
 * Turns RGB pixels into one-byte palette indexes. A table built at compile time gives the index
 * for a brightness, and one classifier overrides it for strongly blue pixels. Whole images,
 * canvases and blue/red pairs all go through that classifier, so the same colour gets the same
 * index by each route.
 */
#include "glyphkiln/sheets/palette.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/precondition.h"

namespace glyphkiln {

namespace {

constexpr int kMaxBrightness = 3 * 255;

// The band index of every brightness, so that a pixel costs one look-up and no branch.
constexpr auto kIndexByBrightness = [] {
    std::array<std::uint8_t, kMaxBrightness + 1> indexes{};
    for (int brightness = 0; brightness <= kMaxBrightness; ++brightness) {
        std::size_t band = 0;
        // Counts the floors reached, which works because they ascend: 163 reaches none and gives
        // index 1, 164 reaches one and gives 5, 713 reaches all three and gives 3.
        for (int floor : kBandFloors) band += brightness >= floor ? 1 : 0;
        indexes[std::size_t(brightness)] = kBandIndexes[band];
    }
    return indexes;
}();

constexpr std::uint8_t Classify(int red, int green, int blue) {
    // The channels must each be 0 to 255, or the sum runs past the table.
    const std::uint8_t index = kIndexByBrightness[std::size_t(red + green + blue)];
    // Both differences over the lead is the smaller one over it.
    return blue - std::max(red, green) > kBackgroundBlueLead ? kBackgroundIndex : index;
}

}  // namespace

std::uint8_t ColorToPaletteIndex(QRgb pixel) {
    return Classify(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

std::string QuantizeSheet(const QImage& sheet) {
    const QImage rgb = sheet.format() == QImage::Format_RGB32
                           ? sheet
                           : sheet.convertToFormat(QImage::Format_RGB32);
    std::string indexes(std::size_t(rgb.width()) * std::size_t(rgb.height()), '\0');
    QuantizeCanvas(rgb, indexes);
    return indexes;
}

void QuantizeCanvas(const QImage& canvas, std::span<char> out) {
    PLATFORM_EXPECTS(canvas.format() == QImage::Format_RGB32);
    const int width = canvas.width();
    PLATFORM_EXPECTS(out.size() == std::size_t(width) * std::size_t(canvas.height()));
    char* row = out.data();
    for (int y = 0; y < canvas.height(); ++y, row += width) {
        // Each scan line is fetched anew because QImage may pad its rows, while the output rows
        // are packed.
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < width; ++x) row[x] = char(ColorToPaletteIndex(line[x]));
    }
}

void QuantizePairs(const std::uint8_t* pairs, std::size_t count, char* out) {
    // Red stands in for green too: blue 200 with red 100 has brightness 400, hence index 5.
    for (std::size_t x = 0; x < count; ++x)
        out[x] = char(Classify(pairs[2 * x + 1], pairs[2 * x + 1], pairs[2 * x]));
}

QuantizedSheets QuantizeSheets(const Sheets& sheets) {
    QuantizedSheets quantized;
    QuantizeCanvas(sheets.a, quantized.A());
    QuantizeCanvas(sheets.b, quantized.B());
    return quantized;
}

}  // namespace glyphkiln
