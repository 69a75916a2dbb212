#include "glyphkiln/sheets/blend_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace glyphkiln {
namespace {

constexpr int kOpaque = 255;

// One channel blended as the kernels promise, written as plainly as it can be.
int BlendedChannel(int color, int under, int coverage) {
    // Adding half the divisor rounds to the nearest value: colour 100 over 0 at coverage 2 gives
    // (200 + 127) / 255 = 1, where the bare division would give 0. As 255 is odd, no quotient
    // falls exactly halfway.
    return (color * coverage + under * (kOpaque - coverage) + kOpaque / 2) / kOpaque;
}

QRgb ChannelWise(QRgb color, QRgb under, int coverage) {
    return qRgba(BlendedChannel(qRed(color), qRed(under), coverage),
                 BlendedChannel(qGreen(color), qGreen(under), coverage),
                 BlendedChannel(qBlue(color), qBlue(under), coverage),
                 BlendedChannel(qAlpha(color), qAlpha(under), coverage));
}

TEST(BlendPixelsPlain, BlendsEveryChannelAsTheRoundedWeightedMean) {
    // Every colour value against every value underneath at every coverage, each channel with its
    // own values so that no channel can stand in for another.
    constexpr int kValues = 256;
    std::vector<QRgb> row(kValues);
    std::vector<std::uint8_t> coverage(kValues);
    int wrong = 0;
    for (int value = 0; value < kValues; ++value) {
        // Each formula maps the 256 values one to one onto themselves (7 is odd, so multiplying by
        // it modulo 256 loses none), and so do those for the pixels underneath. Every channel thus
        // meets all pairs of colour and underlying value at each coverage.
        const QRgb color = qRgba(value, kOpaque - value, value ^ 0x5A, (value * 7) & 0xFF);
        for (int alpha = 0; alpha < kValues; ++alpha) {
            std::vector<QRgb> expected(kValues);
            for (int under = 0; under < kValues; ++under) {
                row[under] = qRgba(under, (under * 3) & 0xFF, kOpaque - under, under ^ 0xC3);
                coverage[under] = std::uint8_t(alpha);
                // Taken before the kernel runs, because it blends in place and overwrites the
                // value underneath.
                expected[under] = ChannelWise(color, row[under], alpha);
            }
            BlendPixelsPlain(row.data(), coverage.data(), row.size(), color);
            // All mismatches are counted but only the first five are printed; the count moves only
            // when the pixels differ, since && stops at a false left side.
            for (int under = 0; under < kValues; ++under)
                if (row[under] != expected[under] && ++wrong <= 5)
                    ADD_FAILURE() << std::hex << "colour " << color << ", coverage " << alpha
                                  << ": " << row[under] << " instead of " << expected[under];
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Coverage rows as masks hold them: bare, solid, smooth edges, and bare stretches between strokes.
enum class Coverage { Bare, Solid, Ramp, Sparse, Random };
constexpr std::array kCoverages{Coverage::Bare, Coverage::Solid, Coverage::Ramp, Coverage::Sparse,
                                Coverage::Random};

std::vector<std::uint8_t> CoverageRow(Coverage kind, std::size_t width, std::mt19937& random) {
    std::vector<std::uint8_t> row(width);
    for (std::size_t i = 0; i < width; ++i) {
        switch (kind) {
            case Coverage::Bare:
                row[i] = 0;
                break;
            case Coverage::Solid:
                row[i] = kOpaque;
                break;
            case Coverage::Ramp:
                // The cast keeps the low byte, so the ramp wraps: place 6 holds 222 and place 7
                // holds 259 - 256 = 3.
                row[i] = std::uint8_t(i * 37);
                break;
            case Coverage::Sparse:
                // Eight bare pixels lie between two covered ones: places 5 and 14 hold 133 and
                // 142.
                row[i] = i % 9 == 5 ? std::uint8_t(128 + i) : 0;
                break;
            case Coverage::Random:
                row[i] = std::uint8_t(random());
                break;
        }
    }
    return row;
}

// A text's mask blended into a sheet: each row of the block as the plain kernel blends it,
// nothing beside.
TEST(BlendRows, BlendsEachRowOfTheBlockAsThePlainKernelDoes) {
    constexpr std::size_t kSheetWidth = 64;
    constexpr std::size_t kRows = 5;
    std::mt19937 random(29);
    for (const std::size_t width :
         {std::size_t(1), std::size_t(7), std::size_t(13), std::size_t(21), std::size_t(30)}) {
        SCOPED_TRACE(::testing::Message() << "width " << width);
        std::vector<QRgb> sheet(kSheetWidth * (kRows + 2));
        for (QRgb& pixel : sheet) pixel = QRgb(random());
        std::vector<std::uint8_t> mask(width * kRows);
        for (std::uint8_t& alpha : mask) alpha = random() % 3 == 0 ? 0 : std::uint8_t(random());
        const QRgb color = qRgb(20, 200, 90);
        constexpr std::size_t kLeft = 3;  // the block starts a row down and a few pixels in
        std::vector<QRgb> expected = sheet;
        for (std::size_t row = 0; row < kRows; ++row)
            BlendPixelsPlain(expected.data() + (row + 1) * kSheetWidth + kLeft,
                             mask.data() + row * width, width, color);
        BlendRows(sheet.data() + kSheetWidth + kLeft, kSheetWidth, mask.data(),
                  std::ptrdiff_t(width), width, kRows, color);
        EXPECT_EQ(sheet, expected);
    }
}

// Pairs: each kernel blends every pair of its block as BlendPixelsPlain blends the RGB32 pixel of
// the pair's colour, which keeps its green equal to its red, and changes no other pair.
class BlendPairKernel : public ::testing::TestWithParam<PairKernel> {};

TEST_P(BlendPairKernel, BlendsEachPairAsItsRgb32PixelAndNothingBeside) {
    const PairKernel kernel = GetParam();
    if (kernel == PairKernel::Avx2 && !HasAvx2()) GTEST_SKIP() << "not available here";
    constexpr std::size_t kCanvasWidth = 64;  // pairs
    constexpr std::size_t kRows = 3;
    constexpr std::size_t kLeft = 5;  // the block starts a row down and a few pairs in
    std::mt19937 random(31);
    for (const std::size_t steps : {std::size_t(1), std::size_t(2), std::size_t(3)}) {
        const std::size_t width = steps * kPairStep;
        const std::size_t coverageStride = width + 3;
        for (const Coverage kind : kCoverages) {
            for (const QRgb color : {qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(90, 90, 200)}) {
                SCOPED_TRACE(::testing::Message() << steps << " steps, coverage kind " << int(kind)
                                                  << ", colour " << std::hex << color);
                std::vector<std::uint8_t> pairs(2 * kCanvasWidth * (kRows + 2));
                for (std::uint8_t& byte : pairs) byte = std::uint8_t(random());
                std::vector<std::uint8_t> coverage;
                for (std::size_t row = 0; row < kRows; ++row) {
                    std::vector<std::uint8_t> line = CoverageRow(kind, width, random);
                    line.resize(coverageStride, kOpaque);  // past the block: never read
                    coverage.insert(coverage.end(), line.begin(), line.end());
                }
                std::vector<std::uint8_t> expected = pairs;
                for (std::size_t row = 0; row < kRows; ++row) {
                    for (std::size_t i = 0; i < width; ++i) {
                        std::uint8_t* pair =
                            expected.data() + 2 * ((row + 1) * kCanvasWidth + kLeft + i);
                        QRgb pixel = qRgb(pair[1], pair[1], pair[0]);
                        BlendPixelsPlain(&pixel, &coverage[row * coverageStride + i], 1, color);
                        ASSERT_EQ(qGreen(pixel), qRed(pixel));
                        pair[0] = std::uint8_t(qBlue(pixel));
                        pair[1] = std::uint8_t(qRed(pixel));
                    }
                }
                BlendPairSteps(pairs.data() + 2 * (kCanvasWidth + kLeft), kCanvasWidth,
                               coverage.data(), std::ptrdiff_t(coverageStride), steps, kRows, color,
                               kernel);
                EXPECT_EQ(pairs, expected);
            }
        }
    }
}

const char* NameOf(PairKernel kernel) {
    switch (kernel) {
        case PairKernel::Plain:
            return "Plain";
        case PairKernel::Avx2:
            return "Avx2";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Kernels, BlendPairKernel,
                         ::testing::Values(PairKernel::Plain, PairKernel::Avx2),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
}  // namespace glyphkiln
