/*
 * Turns RGB pixels into one-byte palette indexes, and does so with the same rule in scalar, SSE2
 * and AVX2 code. A pixel whose blue leads far enough is background; any other gets the index of
 * its brightness band. Whole images go through a row loop and blue/red pairs through a flat one.
 * Both loops run the widest available kernel first, and each kernel returns how many pixels it did
 * so that the next starts there and the scalar rule finishes the tail. The kernels must agree with
 * the scalar rule exactly, since the width alone decides which of them handles a given pixel.
 */
#include "glyphkiln/sheets/palette.h"

#include <algorithm>
#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Says only that the compiler can build the AVX2 kernels; whether the processor runs them is asked
// at run time through HasAvx2().
#define GLYPHKILN_HAVE_AVX2_QUANTISER 1
#endif

#include "glyphkiln/sheets/blend_kernels.h"
#include "platform/precondition.h"

namespace glyphkiln {

namespace {

constexpr int kMaxBrightness = 3 * 255;

// The band index of every brightness, so that a pixel costs one look-up and no branch.
constexpr auto kIndexByBrightness = [] {
    // One entry for each sum from 0 to 765, both ends included, so three 8-bit channels cannot
    // index past the end.
    std::array<std::uint8_t, kMaxBrightness + 1> indexes{};
    for (int brightness = 0; brightness <= kMaxBrightness; ++brightness) {
        std::size_t band = 0;
        // Counts the floors reached: brightness 500 reaches 164 and 455 but not 713, so band is 2
        // and the index is 6.
        for (int floor : kBandFloors) band += brightness >= floor ? 1 : 0;
        indexes[std::size_t(brightness)] = kBandIndexes[band];
    }
    return indexes;
}();

// Each channel must be 0..255, or the look-up leaves the table. The lead is strict: red 10, green
// 20, blue 153 leads by 133 and stays in its band (brightness 183, index 5), while blue 154 leads
// by 134 and is background.
constexpr std::uint8_t Classify(int red, int green, int blue) {
    const std::uint8_t index = kIndexByBrightness[std::size_t(red + green + blue)];
    // Both differences over the lead is the smaller one over it.
    return blue - std::max(red, green) > kBackgroundBlueLead ? kBackgroundIndex : index;
}

#ifdef __SSE2__
// Classify on eight pixels in 16-bit lanes: the band index is the darkest band's plus, for every
// floor reached, the step to the next band's.
struct Sse2Bands {
    // SSE2 compares 16-bit lanes for greater but not for greater-or-equal, so "at least 164" is
    // tested as "greater than 163".
    __m128i belowFloors[kBandFloors.size()];
    __m128i steps[kBandFloors.size()];
    __m128i darkest = _mm_set1_epi16(kBandIndexes[0]);
    __m128i lead = _mm_set1_epi16(kBackgroundBlueLead);

    Sse2Bands() {
        for (std::size_t band = 0; band < kBandFloors.size(); ++band) {
            belowFloors[band] = _mm_set1_epi16(std::int16_t(kBandFloors[band] - 1));
            // The steps are 4, 1 and -3, so a pixel over all three floors ends at 1 + 4 + 1 - 3 =
            // 3. Adding them up gives the right band only while the floors ascend, because
            // reaching a floor must imply reaching those before it.
            steps[band] = _mm_set1_epi16(std::int16_t(kBandIndexes[band + 1] - kBandIndexes[band]));
        }
    }

    // The eight indexes, from each pixel's blue and the larger of its red and green.
    __m128i Indexes(__m128i brightness, __m128i blue, __m128i mostRedGreen) const {
        static_assert(kBackgroundIndex == 0, "background pixels are cleared to 0");
        static_assert(kMaxBrightness < 32768, "brightness fits a signed 16-bit lane");
        __m128i index = darkest;
        for (std::size_t band = 0; band < kBandFloors.size(); ++band)
            index = _mm_add_epi16(
                index, _mm_and_si128(_mm_cmpgt_epi16(brightness, belowFloors[band]), steps[band]));
        // The difference can be negative, down to -255, which the signed compare handles. The
        // resulting mask is all ones for background, and the and-not then clears those lanes to 0.
        const __m128i background = _mm_cmpgt_epi16(_mm_sub_epi16(blue, mostRedGreen), lead);
        return _mm_andnot_si128(background, index);
    }
};

// Eight RGB32 pixels a step. Returns how many pixels it did.
int QuantizeEight(const QRgb* line, int width, char* out) {
    const Sse2Bands bands;
    const __m128i channel = _mm_set1_epi32(0xFF);
    // One channel of eight pixels, each in a 16-bit lane (the values fit, so the pack is exact).
    const auto channelOf = [&](__m128i low, __m128i high, int shift) {
        // The shift brings the wanted channel to the low byte of each 32-bit pixel, and the mask
        // drops what lies above it, alpha included.
        return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(low, shift), channel),
                               _mm_and_si128(_mm_srli_epi32(high, shift), channel));
    };
    constexpr int kStep = 8;
    int x = 0;
    // Only full steps are taken, so nothing past the row is read; a width below 8 returns 0 and
    // leaves all pixels to the caller.
    for (; x + kStep <= width; x += kStep) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x + 4));
        const __m128i blue = channelOf(low, high, 0);
        const __m128i green = channelOf(low, high, 8);
        const __m128i red = channelOf(low, high, 16);
        const __m128i brightness = _mm_add_epi16(_mm_add_epi16(red, green), blue);
        const __m128i index = bands.Indexes(brightness, blue, _mm_max_epi16(red, green));
        // The pack yields the eight indexes twice; only the low eight bytes are stored, so the
        // write ends at out + x + 8.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(index, index));
    }
    return x;
}

// Eight pairs a step: a pair's bytes are a 16-bit lane already. Returns how many pairs it did.
std::size_t QuantizeEightPairs(const std::uint8_t* pairs, std::size_t count, char* out) {
    const Sse2Bands bands;
    const __m128i lowByte = _mm_set1_epi16(0xFF);
    constexpr std::size_t kStep = 8;
    std::size_t x = 0;
    for (; x + kStep <= count; x += kStep) {
        const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + 2 * x));
        const __m128i blue = _mm_and_si128(both, lowByte);
        // Blue comes first in memory and is therefore the low byte of the little-endian lane, red
        // the high one. Green equals red, so red counts twice in the brightness and is itself the
        // larger of the two.
        const __m128i red = _mm_srli_epi16(both, 8);
        const __m128i brightness = _mm_add_epi16(_mm_add_epi16(red, red), blue);
        const __m128i index = bands.Indexes(brightness, blue, red);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(index, index));
    }
    return x;
}
#endif

#ifdef GLYPHKILN_HAVE_AVX2_QUANTISER
// Sse2Bands on sixteen pixels, for processors with AVX2.
struct Avx2Bands {
    __m256i belowFloors[kBandFloors.size()];
    __m256i steps[kBandFloors.size()];
    __m256i darkest;
    __m256i lead;

    // The target attribute lets AVX2 intrinsics compile in a file built for plain x86-64. Every
    // function using them needs it, lambdas included, and may be called only after HasAvx2() has
    // said yes.
    __attribute__((target("avx2"))) Avx2Bands()
        : darkest(_mm256_set1_epi16(kBandIndexes[0])),
          lead(_mm256_set1_epi16(kBackgroundBlueLead)) {
        for (std::size_t band = 0; band < kBandFloors.size(); ++band) {
            belowFloors[band] = _mm256_set1_epi16(std::int16_t(kBandFloors[band] - 1));
            steps[band] =
                _mm256_set1_epi16(std::int16_t(kBandIndexes[band + 1] - kBandIndexes[band]));
        }
    }

    __attribute__((target("avx2"))) __m256i Indexes(__m256i brightness, __m256i blue,
                                                    __m256i mostRedGreen) const {
        __m256i index = darkest;
        for (std::size_t band = 0; band < kBandFloors.size(); ++band)
            index = _mm256_add_epi16(
                index,
                _mm256_and_si256(_mm256_cmpgt_epi16(brightness, belowFloors[band]), steps[band]));
        const __m256i background = _mm256_cmpgt_epi16(_mm256_sub_epi16(blue, mostRedGreen), lead);
        return _mm256_andnot_si256(background, index);
    }
};

// Sixteen 16-bit indexes in order, as sixteen bytes.
__attribute__((target("avx2"))) void StoreSixteen(__m256i indexes, char* out) {
    // Packing the two halves as separate 128-bit operands keeps the order; a 256-bit pack would
    // interleave them.
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(out),
        _mm_packus_epi16(_mm256_castsi256_si128(indexes), _mm256_extracti128_si256(indexes, 1)));
}

// The eight-pixel step on sixteen RGB32 pixels. The packs work within each 128-bit half, so the
// lanes come out as pixels 0-3, 8-11 | 4-7, 12-15 and are put in order before the last pack.
__attribute__((target("avx2"))) int QuantizeSixteen(const QRgb* line, int width, char* out) {
    const Avx2Bands bands;
    const __m256i channel = _mm256_set1_epi32(0xFF);
    const auto channelOf = [&](__m256i low, __m256i high, int shift)
        __attribute__((target("avx2"))) {
        return _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(low, shift), channel),
                                  _mm256_and_si256(_mm256_srli_epi32(high, shift), channel));
    };
    constexpr int kStep = 16;
    // Read two bits at a time from the low end, 0xD8 is 0, 2, 1, 3.
    constexpr int kInOrder = 0xD8;  // 64-bit quarters 0, 2, 1, 3
    int x = 0;
    for (; x + kStep <= width; x += kStep) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + x));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(line + x + 8));
        const __m256i blue = channelOf(low, high, 0);
        const __m256i green = channelOf(low, high, 8);
        const __m256i red = channelOf(low, high, 16);
        const __m256i brightness = _mm256_add_epi16(_mm256_add_epi16(red, green), blue);
        const __m256i index = bands.Indexes(brightness, blue, _mm256_max_epi16(red, green));
        // Band look-up treats each lane alone, so the order can wait until here: one permute of
        // the indexes replaces one for each channel.
        StoreSixteen(_mm256_permute4x64_epi64(index, kInOrder), out + x);
    }
    return x;
}

// The eight-pair step on sixteen pairs, whose lanes are in order already.
__attribute__((target("avx2"))) std::size_t QuantizeSixteenPairs(const std::uint8_t* pairs,
                                                                 std::size_t count, char* out) {
    const Avx2Bands bands;
    const __m256i lowByte = _mm256_set1_epi16(0xFF);
    constexpr std::size_t kStep = 16;
    std::size_t x = 0;
    for (; x + kStep <= count; x += kStep) {
        const __m256i both = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pairs + 2 * x));
        const __m256i blue = _mm256_and_si256(both, lowByte);
        const __m256i red = _mm256_srli_epi16(both, 8);
        const __m256i brightness = _mm256_add_epi16(_mm256_add_epi16(red, red), blue);
        StoreSixteen(bands.Indexes(brightness, blue, red), out + x);
    }
    return x;
}
#endif

}  // namespace

std::uint8_t ColorToPaletteIndex(QRgb pixel) {
    return Classify(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

std::string QuantizeSheet(const QImage& sheet) {
    const QImage rgb = sheet.format() == QImage::Format_RGB32
                           ? sheet
                           : sheet.convertToFormat(QImage::Format_RGB32);
    // The factors are widened before multiplying, so the product is not limited to int.
    std::string indexes(std::size_t(rgb.width()) * std::size_t(rgb.height()), '\0');
    QuantizeCanvas(rgb, indexes);
    return indexes;
}

void QuantizeCanvas(const QImage& canvas, std::span<char> out) {
    PLATFORM_EXPECTS(canvas.format() == QImage::Format_RGB32);
    const int width = canvas.width();
    // The output has no padding between rows, so its size must match exactly. The image's own rows
    // may be padded, which is why each is fetched by scan line.
    PLATFORM_EXPECTS(out.size() == std::size_t(width) * std::size_t(canvas.height()));
    char* row = out.data();
    for (int y = 0; y < canvas.height(); ++y, row += width) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        int x = 0;
#ifdef GLYPHKILN_HAVE_AVX2_QUANTISER
        if (HasAvx2()) x = QuantizeSixteen(line, width, row);
#endif
#ifdef __SSE2__
        // For a width of 45 the AVX2 step does 32 pixels, this one 8 and the scalar loop 5;
        // without AVX2 this one does 40.
        x += QuantizeEight(line + x, width - x, row + x);
#endif
        for (; x < width; ++x) row[x] = char(ColorToPaletteIndex(line[x]));
    }
}

// Reads 2 * count bytes and writes count; a count of 0 touches neither buffer.
void QuantizePairs(const std::uint8_t* pairs, std::size_t count, char* out) {
    std::size_t x = 0;
#ifdef GLYPHKILN_HAVE_AVX2_QUANTISER
    if (HasAvx2()) x = QuantizeSixteenPairs(pairs, count, out);
#endif
#ifdef __SSE2__
    x += QuantizeEightPairs(pairs + 2 * x, count - x, out + x);
#endif
    for (; x < count; ++x)
        out[x] = char(Classify(pairs[2 * x + 1], pairs[2 * x + 1], pairs[2 * x]));
}

QuantizedSheets QuantizeSheets(const Sheets& sheets) {
    QuantizedSheets quantized;
    // Each sheet must be RGB32 and have exactly as many pixels as its destination has bytes, as
    // QuantizeCanvas requires; no conversion happens on this path, unlike in QuantizeSheet.
    QuantizeCanvas(sheets.a, quantized.A());
    QuantizeCanvas(sheets.b, quantized.B());
    return quantized;
}

}  // namespace glyphkiln
