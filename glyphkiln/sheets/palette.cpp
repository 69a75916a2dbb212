#include "glyphkiln/sheets/palette.h"

#include <algorithm>
#include <array>

namespace glyphkiln {

namespace {

// Blue must exceed both red and green by more than this for a pixel to count as background.
constexpr int kBackgroundBlueLead = 133;
constexpr std::uint8_t kBackgroundIndex = 0;

// Brightness (red + green + blue) floors of the bands above the darkest, and each band's index.
constexpr std::array<int, 3> kBandFloors{164, 455, 713};
constexpr std::array<std::uint8_t, 4> kBandIndexes{1, 5, 6, 3};

constexpr int kMaxBrightness = 3 * 255;

// The band index of every brightness, so that a pixel costs one look-up and no branch.
constexpr auto kIndexByBrightness = [] {
    std::array<std::uint8_t, kMaxBrightness + 1> indexes{};
    for (int brightness = 0; brightness <= kMaxBrightness; ++brightness) {
        std::size_t band = 0;
        for (int floor : kBandFloors) band += brightness >= floor ? 1 : 0;
        indexes[std::size_t(brightness)] = kBandIndexes[band];
    }
    return indexes;
}();

constexpr std::uint8_t Classify(int red, int green, int blue) {
    const std::uint8_t index = kIndexByBrightness[std::size_t(red + green + blue)];
    // Both differences over the lead is the smaller one over it.
    return blue - std::max(red, green) > kBackgroundBlueLead ? kBackgroundIndex : index;
}

}  // namespace

std::uint8_t ColorToPaletteIndex(std::int32_t color) {
    return Classify(RedOf(color), GreenOf(color), BlueOf(color));
}

std::string QuantizeSheet(const QImage& sheet) {
    const QImage rgb = sheet.format() == QImage::Format_RGB32
                           ? sheet
                           : sheet.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    std::string indexes(std::size_t(width) * std::size_t(rgb.height()), '\0');
    char* out = indexes.data();
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::int32_t color = ColorFromRgb(line[x]);
            *out++ = char(Classify(RedOf(color), GreenOf(color), BlueOf(color)));
        }
    }
    return indexes;
}

}  // namespace glyphkiln
