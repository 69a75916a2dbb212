#include "glyphkiln/sheets/palette.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <iterator>
#include <vector>

namespace glyphkiln {
namespace {

struct Classified {
    int red, green, blue;
    int index;
};

void PrintTo(const Classified& c, std::ostream* os) {
    *os << "(" << c.red << ", " << c.green << ", " << c.blue << ") -> " << c.index;
}

class ColorToPaletteIndexTest : public ::testing::TestWithParam<Classified> {};

TEST_P(ColorToPaletteIndexTest, SortsByBlueDominanceThenBrightnessBands) {
    const Classified c = GetParam();
    EXPECT_EQ(ColorToPaletteIndex(qRgb(c.red, c.green, c.blue)), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    BandEdges, ColorToPaletteIndexTest,
    ::testing::Values(Classified{0, 0, 255, 0},                              // background
                      Classified{255, 255, 255, 3}, Classified{0, 0, 0, 1},  // glyph, shadow
                      // Each band's floor exactly and one below it: 713, 455 and 164.
                      Classified{238, 238, 237, 3}, Classified{238, 237, 237, 6},
                      Classified{152, 152, 151, 6}, Classified{152, 151, 151, 5},
                      Classified{55, 55, 54, 5}, Classified{55, 54, 54, 1},
                      Classified{121, 121, 255, 0}, Classified{122, 122, 255, 6},  // lead > 133
                      Classified{0, 0, 134, 0}, Classified{0, 0, 133, 1},
                      Classified{200, 0, 255, 6}, Classified{0, 200, 255, 6},  // one lead only
                      Classified{255, 0, 0, 5}, Classified{0, 255, 0, 5},
                      Classified{255, 255, 0, 6}, Classified{122, 121, 255, 6},
                      Classified{121, 122, 255, 6}));

TEST(QuantizeSheet, ClassifiesEveryColourAsColorToPaletteIndexDoes) {
    // Every 24-bit colour once, row after row; a width that is no multiple of the eight pixels the
    // quantiser may take at a time, so that rows end part-way.
    constexpr int kColours = 1 << 24;
    constexpr int kWidth = 4093;
    constexpr int kHeight = (kColours + kWidth - 1) / kWidth;
    QImage sheet(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
        for (int x = 0; x < kWidth; ++x) line[x] = 0xFF000000u | QRgb((y * kWidth + x) % kColours);
    }
    const std::string indexes = QuantizeSheet(sheet);
    ASSERT_EQ(indexes.size(), std::size_t(kWidth) * kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t expected = ColorToPaletteIndex(line[x]);
            const auto got = std::uint8_t(indexes[std::size_t(y) * kWidth + x]);
            if (got != expected && ++wrong <= 5)
                ADD_FAILURE() << "colour " << std::hex << (line[x] & 0xFFFFFF) << ": " << int(got)
                              << " instead of " << int(expected);
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Pairs hold the pixels whose green is their red: every such colour, each pair as its pixel. After
// the sixteen-pair steps, the tail goes to the eight-pair step and one pair at a time: it holds the
// band edges and the background's lead.
TEST(QuantizePairs, ClassifiesEveryPairAsColorToPaletteIndexDoesItsPixel) {
    constexpr int kValues = 256;
    struct RedBlue {
        int red, blue;
    };
    constexpr RedBlue kTail[] = {{238, 237}, {237, 239}, {152, 151}, {151, 152}, {55, 54},
                                 {54, 55},   {121, 255}, {122, 255}, {0, 134},   {0, 133},
                                 {255, 255}, {0, 255},   {0, 0}};
    std::vector<RedBlue> colours;
    for (int red = 0; red < kValues; ++red)
        for (int blue = 0; blue < kValues; ++blue) colours.push_back({red, blue});
    colours.insert(colours.end(), std::begin(kTail), std::end(kTail));
    std::vector<std::uint8_t> pairs;
    std::vector<char> expected;
    for (const RedBlue& colour : colours) {
        pairs.push_back(std::uint8_t(colour.blue));
        pairs.push_back(std::uint8_t(colour.red));
        expected.push_back(char(ColorToPaletteIndex(qRgb(colour.red, colour.red, colour.blue))));
    }
    std::vector<char> got(expected.size(), '\x7F');
    QuantizePairs(pairs.data(), got.size(), got.data());
    EXPECT_TRUE(got == expected);
}

}  // namespace
}  // namespace glyphkiln
