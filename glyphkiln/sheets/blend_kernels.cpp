#include "glyphkiln/sheets/blend_kernels.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define GLYPHKILN_HAVE_AVX2_PATH 1
#endif

#include "platform/precondition.h"

namespace glyphkiln {

namespace {

// Two channels of a pixel side by side, in bits 0-7 and 16-23 of a 32-bit word: the sum below
// stays under 65536, so it fits a 16-bit lane, and (x + 1 + (x >> 8)) >> 8 is x / 255 exactly
// there.
constexpr std::uint32_t kLowChannels = 0x00FF00FF;
constexpr std::uint32_t kRoundHalf = 0x007F007F;
constexpr std::uint32_t kLaneOne = 0x00010001;
constexpr int kOpaque = 255;

constexpr std::uint32_t BlendChannelPair(std::uint32_t color, std::uint32_t under,
                                         std::uint32_t alpha) {
    const std::uint32_t sum = color * alpha + under * (kOpaque - alpha) + kRoundHalf;
    return ((sum + kLaneOne + ((sum >> 8) & kLowChannels)) >> 8) & kLowChannels;
}

#ifdef __SSE2__
// Eight channels, two pixels, in 16-bit lanes.
__m128i BlendChannels(__m128i color, __m128i under, __m128i alpha) {
    const __m128i opaque = _mm_set1_epi16(kOpaque);
    const __m128i sum =
        _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(color, alpha),
                                    _mm_mullo_epi16(under, _mm_sub_epi16(opaque, alpha))),
                      _mm_set1_epi16(127));
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_add_epi16(sum, _mm_set1_epi16(1)), _mm_srli_epi16(sum, 8)), 8);
}

// The colour's channels in 16-bit lanes, as BlendFourSse2 takes it.
__m128i Sse2Colors(QRgb color) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), _mm_setzero_si128());
}

// Four pixels with SSE2.
inline void BlendFourSse2(QRgb* pixels, const std::uint8_t* coverage, __m128i colors) {
    std::uint32_t fourAlphas;
    std::memcpy(&fourAlphas, coverage, sizeof fourAlphas);
    if (fourAlphas == 0) return;  // bare: the pixels stay as they are
    const __m128i zero = _mm_setzero_si128();
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    // Each pixel's coverage in all four of its channels.
    __m128i alphas = _mm_cvtsi32_si128(int(fourAlphas));
    alphas = _mm_unpacklo_epi8(alphas, alphas);
    alphas = _mm_unpacklo_epi16(alphas, alphas);
    const __m128i low =
        BlendChannels(colors, _mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(alphas, zero));
    const __m128i high =
        BlendChannels(colors, _mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(alphas, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
}

// Eight pairs with SSE2, the colour's blue and red in alternate 16-bit lanes.
inline void BlendEightPairsSse2(std::uint8_t* pairs, const std::uint8_t* coverage, __m128i colors) {
    std::uint64_t eightAlphas;
    std::memcpy(&eightAlphas, coverage, sizeof eightAlphas);
    if (eightAlphas == 0) return;
    const __m128i zero = _mm_setzero_si128();
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs));
    __m128i alphas = _mm_cvtsi64_si128(std::int64_t(eightAlphas));
    alphas = _mm_unpacklo_epi8(alphas, alphas);  // each pair's coverage in both its bytes
    const __m128i low =
        BlendChannels(colors, _mm_unpacklo_epi8(under, zero), _mm_unpacklo_epi8(alphas, zero));
    const __m128i high =
        BlendChannels(colors, _mm_unpackhi_epi8(under, zero), _mm_unpackhi_epi8(alphas, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs), _mm_packus_epi16(low, high));
}

#endif

// One pixel, the colour's channels split as BlendChannelPair takes them.
inline void BlendOne(QRgb& pixel, std::uint32_t alpha, std::uint32_t redBlue,
                     std::uint32_t alphaGreen) {
    if (alpha == 0) return;  // blends to the pixel as it is
    const std::uint32_t under = pixel;
    pixel = BlendChannelPair(redBlue, under & kLowChannels, alpha) |
            (BlendChannelPair(alphaGreen, (under >> 8) & kLowChannels, alpha) << 8);
}

// A row's pixels from `done` on, by steps of four and then one at a time: what is left of it after
// the widest steps.
struct NarrowColors {
#ifdef __SSE2__
    __m128i four;
#endif
    std::uint32_t redBlue;
    std::uint32_t alphaGreen;
};

inline NarrowColors MakeNarrowColors(QRgb color) {
#ifdef __SSE2__
    return {Sse2Colors(color), color & kLowChannels, (color >> 8) & kLowChannels};
#else
    return {color & kLowChannels, (color >> 8) & kLowChannels};
#endif
}

inline void BlendNarrow(QRgb* line, const std::uint8_t* alphas, std::size_t done, std::size_t width,
                        const NarrowColors& colors) {
#ifdef __SSE2__
    for (; done + 4 <= width; done += 4) BlendFourSse2(line + done, alphas + done, colors.four);
#endif
    for (; done < width; ++done)
        BlendOne(line[done], alphas[done], colors.redBlue, colors.alphaGreen);
}

// A colour's blue in bits 0-7 and its red in bits 16-23, as BlendChannelPair takes a pair.
constexpr std::uint32_t BlueRed(QRgb color) {
    return std::uint32_t(qBlue(color) | qRed(color) << 16);
}

// One pair.
inline void BlendPairOne(std::uint8_t* pair, std::uint32_t alpha, std::uint32_t blueRed) {
    if (alpha == 0) return;
    const std::uint32_t blended =
        BlendChannelPair(blueRed, pair[0] | std::uint32_t(pair[1]) << 16, alpha);
    pair[0] = std::uint8_t(blended);
    pair[1] = std::uint8_t(blended >> 16);
}

#ifdef GLYPHKILN_HAVE_AVX2_PATH
// Sixteen channels, four pixels, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i BlendChannelsAvx2(__m256i color, __m256i under,
                                                                 __m256i alpha) {
    const __m256i opaque = _mm256_set1_epi16(kOpaque);
    const __m256i sum = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(color, alpha),
                         _mm256_mullo_epi16(under, _mm256_sub_epi16(opaque, alpha))),
        _mm256_set1_epi16(127));
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(1)), _mm256_srli_epi16(sum, 8)),
        8);
}

// The colour's channels in 16-bit lanes and the coverage spreader, as BlendEightAvx2 takes them.
struct Avx2Colors {
    __m256i colors;
    __m256i spread;  // multiplying a pixel's coverage by this puts it in all four of its bytes
};

__attribute__((target("avx2"))) inline Avx2Colors MakeAvx2Colors(QRgb color) {
    return {_mm256_unpacklo_epi8(_mm256_set1_epi32(int(color)), _mm256_setzero_si256()),
            _mm256_set1_epi32(0x01010101)};
}

// Eight pixels with AVX2.
__attribute__((target("avx2"))) inline void BlendEightAvx2(QRgb* pixels,
                                                           const std::uint8_t* coverage,
                                                           const Avx2Colors& colors) {
    std::uint64_t eightAlphas;
    std::memcpy(&eightAlphas, coverage, sizeof eightAlphas);
    // Most of a glyph's box is bare, and a coverage of 0 leaves a pixel exactly as it is.
    if (eightAlphas == 0) return;
    const __m256i zero = _mm256_setzero_si256();
    auto* at = reinterpret_cast<__m256i*>(pixels);
    const __m256i under = _mm256_loadu_si256(at);
    const __m256i alphas = _mm256_mullo_epi32(
        _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(std::int64_t(eightAlphas))), colors.spread);
    // The unpacks and the pack work within each 128-bit half alike, so pixels keep their place.
    const __m256i low = BlendChannelsAvx2(colors.colors, _mm256_unpacklo_epi8(under, zero),
                                          _mm256_unpacklo_epi8(alphas, zero));
    const __m256i high = BlendChannelsAvx2(colors.colors, _mm256_unpackhi_epi8(under, zero),
                                           _mm256_unpackhi_epi8(alphas, zero));
    _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
}

__attribute__((target("avx2"))) std::size_t Avx2Steps(QRgb* pixels, const std::uint8_t* coverage,
                                                      std::size_t count, QRgb color) {
    constexpr std::size_t kStep = 8;
    const Avx2Colors colors = MakeAvx2Colors(color);
    std::size_t done = 0;
    for (; done + kStep <= count; done += kStep)
        BlendEightAvx2(pixels + done, coverage + done, colors);
    return done;
}

// BlendRows with the AVX2 steps inside the loop over the rows: a mask's rows are short, and a
// call and the colour's forms per row cost about as much as a step.
__attribute__((target("avx2"))) void BlendRowsAvx2(QRgb* pixels, std::ptrdiff_t pixelStride,
                                                   const std::uint8_t* coverage,
                                                   std::ptrdiff_t coverageStride, std::size_t width,
                                                   std::size_t rows, QRgb color) {
    const Avx2Colors colors = MakeAvx2Colors(color);
    const NarrowColors narrow = MakeNarrowColors(color);
    for (std::size_t row = 0; row < rows; ++row) {
        QRgb* const line = pixels + std::ptrdiff_t(row) * pixelStride;
        const std::uint8_t* const alphas = coverage + std::ptrdiff_t(row) * coverageStride;
        std::size_t done = 0;
        for (; done + 8 <= width; done += 8) BlendEightAvx2(line + done, alphas + done, colors);
        BlendNarrow(line, alphas, done, width, narrow);
    }
}

// Sixteen pairs with AVX2, the colour's blue and red in alternate 16-bit lanes.
__attribute__((target("avx2"))) inline void BlendSixteenPairsAvx2(std::uint8_t* pairs,
                                                                  const std::uint8_t* coverage,
                                                                  __m256i colors) {
    const __m128i sixteenAlphas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(sixteenAlphas, _mm_setzero_si128())) == 0xFFFF) return;
    const __m256i zero = _mm256_setzero_si256();
    auto* at = reinterpret_cast<__m256i*>(pairs);
    const __m256i under = _mm256_loadu_si256(at);
    // Each pair's coverage in both its bytes: pairs 0-7 in the low half, 8-15 in the high one.
    const __m256i alphas = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_unpacklo_epi8(sixteenAlphas, sixteenAlphas)),
        _mm_unpackhi_epi8(sixteenAlphas, sixteenAlphas), 1);
    const __m256i low = BlendChannelsAvx2(colors, _mm256_unpacklo_epi8(under, zero),
                                          _mm256_unpacklo_epi8(alphas, zero));
    const __m256i high = BlendChannelsAvx2(colors, _mm256_unpackhi_epi8(under, zero),
                                           _mm256_unpackhi_epi8(alphas, zero));
    _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
}

__attribute__((target("avx2"))) void PairStepsAvx2(std::uint8_t* pairs, std::ptrdiff_t pairStride,
                                                   const std::uint8_t* coverage,
                                                   std::ptrdiff_t coverageStride, std::size_t steps,
                                                   std::size_t rows, std::uint32_t blueRed) {
    static_assert(kPairStep == 16, "a step is sixteen pairs");
    const __m256i colors = _mm256_set1_epi32(int(blueRed));
    for (std::size_t row = 0; row < rows; ++row) {
        std::uint8_t* const line = pairs + 2 * std::ptrdiff_t(row) * pairStride;
        const std::uint8_t* const alphas = coverage + std::ptrdiff_t(row) * coverageStride;
        for (std::size_t step = 0; step < steps; ++step)
            BlendSixteenPairsAvx2(line + 2 * kPairStep * step, alphas + kPairStep * step, colors);
    }
}

#endif

}  // namespace

void BlendPixelsPlain(QRgb* pixels, const std::uint8_t* coverage, std::size_t count, QRgb color) {
    const std::uint32_t redBlue = color & kLowChannels;
    const std::uint32_t alphaGreen = (color >> 8) & kLowChannels;
    for (std::size_t i = 0; i < count; ++i) BlendOne(pixels[i], coverage[i], redBlue, alphaGreen);
}

bool HasSse2() {
#ifdef __SSE2__
    return true;
#else
    return false;
#endif
}

std::size_t BlendPixelsSse2(QRgb* pixels, const std::uint8_t* coverage, std::size_t count,
                            QRgb color) {
    std::size_t done = 0;
#ifdef __SSE2__
    constexpr std::size_t kStep = 4;
    const __m128i colors = Sse2Colors(color);
    for (; done + kStep <= count; done += kStep)
        BlendFourSse2(pixels + done, coverage + done, colors);
#else
    (void)pixels, (void)coverage, (void)count, (void)color;
#endif
    return done;
}

bool HasAvx2() {
#ifdef GLYPHKILN_HAVE_AVX2_PATH
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

std::size_t BlendPixelsAvx2(QRgb* pixels, const std::uint8_t* coverage, std::size_t count,
                            QRgb color) {
    PLATFORM_EXPECTS(HasAvx2());
#ifdef GLYPHKILN_HAVE_AVX2_PATH
    return Avx2Steps(pixels, coverage, count, color);
#else
    (void)pixels, (void)coverage, (void)count, (void)color;
    return 0;
#endif
}

void BlendRow(QRgb* pixels, const std::uint8_t* coverage, std::size_t count, QRgb color) {
    BlendRows(pixels, 0, coverage, 0, count, 1, color);
}

void BlendRows(QRgb* pixels, std::ptrdiff_t pixelStride, const std::uint8_t* coverage,
               std::ptrdiff_t coverageStride, std::size_t width, std::size_t rows, QRgb color) {
    // BlendRow's kernels, with the choice and the colour's forms made once for the block.
#ifdef GLYPHKILN_HAVE_AVX2_PATH
    if (HasAvx2()) {
        BlendRowsAvx2(pixels, pixelStride, coverage, coverageStride, width, rows, color);
        return;
    }
#endif
    const NarrowColors narrow = MakeNarrowColors(color);
    for (std::size_t row = 0; row < rows; ++row)
        BlendNarrow(pixels + std::ptrdiff_t(row) * pixelStride,
                    coverage + std::ptrdiff_t(row) * coverageStride, 0, width, narrow);
}

PairKernel WidestPairKernel() {
    if (HasAvx2()) return PairKernel::Avx2;
    return HasSse2() ? PairKernel::Sse2 : PairKernel::Plain;
}

void BlendPairSteps(std::uint8_t* pairs, std::ptrdiff_t pairStride, const std::uint8_t* coverage,
                    std::ptrdiff_t coverageStride, std::size_t steps, std::size_t rows, QRgb color,
                    PairKernel kernel) {
    PLATFORM_EXPECTS(qRed(color) == qGreen(color));
    const std::uint32_t blueRed = BlueRed(color);
    if (kernel == PairKernel::Avx2) {
        PLATFORM_EXPECTS(HasAvx2());
#ifdef GLYPHKILN_HAVE_AVX2_PATH
        PairStepsAvx2(pairs, pairStride, coverage, coverageStride, steps, rows, blueRed);
#endif
        return;
    }
    PLATFORM_EXPECTS(kernel == PairKernel::Plain || HasSse2());
    for (std::size_t row = 0; row < rows; ++row) {
        std::uint8_t* const line = pairs + 2 * std::ptrdiff_t(row) * pairStride;
        const std::uint8_t* const alphas = coverage + std::ptrdiff_t(row) * coverageStride;
        const std::size_t width = steps * kPairStep;
        std::size_t done = 0;
#ifdef __SSE2__
        if (kernel == PairKernel::Sse2) {
            const __m128i colors = _mm_set1_epi32(int(blueRed));
            for (; done < width; done += 8)
                BlendEightPairsSse2(line + 2 * done, alphas + done, colors);
        }
#endif
        for (; done < width; ++done) BlendPairOne(line + 2 * done, alphas[done], blueRed);
    }
}

}  // namespace glyphkiln
