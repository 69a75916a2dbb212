/*
 * Blends one colour into rows of pixels through a coverage mask of one byte per pixel, where 0
 * leaves the pixel and 255 replaces it. Every channel becomes (colour × coverage + old × (255 -
 * coverage)) / 255, rounded to nearest, in integer arithmetic. Four-byte pixels go through plain
 * code; two-byte pairs of blue and red go sixteen at a time through plain or AVX2 code, as the
 * caller's kernel says. Both kernels compute the same formula, so the choice changes the speed and
 * not the bytes.
 */
#include "glyphkiln/sheets/blend_kernels.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// The target attribute and the processor query used below are GCC-style extensions. The attribute
// allows AVX2 in the marked functions alone, so the rest of the file still runs on processors
// without it.
#define GLYPHKILN_HAVE_AVX2_PATH 1
#endif

#include "platform/precondition.h"

namespace glyphkiln {

namespace {

// Two channels of a pixel side by side, in bits 0-7 and 16-23 of a 32-bit word: the sum below
// stays under 65536, so it fits a 16-bit lane, and (x + 1 + (x >> 8)) >> 8 is x / 255 exactly
// there.
constexpr std::uint32_t kLowChannels = 0x00FF00FF;
// Adding 127 before dividing by 255 rounds to nearest: colour 1 over 0 gives 1 at coverage 128
// (255 / 255) and 0 at coverage 127 (254 / 255).
constexpr std::uint32_t kRoundHalf = 0x007F007F;
constexpr std::uint32_t kLaneOne = 0x00010001;
constexpr int kOpaque = 255;

constexpr std::uint32_t BlendChannelPair(std::uint32_t color, std::uint32_t under,
                                         std::uint32_t alpha) {
    // Neither lane can carry into the other, as the largest sum is 255 × 255 + 127 = 65152. Colour
    // 200 over 100 at coverage 128 gives 25600 + 12700 + 127 = 38427.
    const std::uint32_t sum = color * alpha + under * (kOpaque - alpha) + kRoundHalf;
    // Continuing with 38427: its high byte is 150, and (38427 + 1 + 150) >> 8 is 150. The masks
    // drop the bits that the shifts bring down from the upper lane.
    return ((sum + kLaneOne + ((sum >> 8) & kLowChannels)) >> 8) & kLowChannels;
}

// One pixel, the colour's channels split as BlendChannelPair takes them.
inline void BlendOne(QRgb& pixel, std::uint32_t alpha, std::uint32_t redBlue,
                     std::uint32_t alphaGreen) {
    if (alpha == 0) return;  // blends to the pixel as it is
    const std::uint32_t under = pixel;
    // Alpha and green are shifted down into the same two lanes and back up afterwards. Alpha is
    // blended like a colour channel, so an opaque colour on an opaque pixel stays at 255.
    pixel = BlendChannelPair(redBlue, under & kLowChannels, alpha) |
            (BlendChannelPair(alphaGreen, (under >> 8) & kLowChannels, alpha) << 8);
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
    // The cast keeps only the low eight bits, dropping the second channel, which is still in bits
    // 16-23.
    pair[0] = std::uint8_t(blended);
    pair[1] = std::uint8_t(blended >> 16);
}

#ifdef GLYPHKILN_HAVE_AVX2_PATH
// Sixteen channels, four pixels, in 16-bit lanes.
__attribute__((target("avx2"))) inline __m256i BlendChannelsAvx2(__m256i color, __m256i under,
                                                                 __m256i alpha) {
    const __m256i opaque = _mm256_set1_epi16(kOpaque);
    // The low 16 bits of each product are the whole product, since 255 × 255 = 65025 fits an
    // unsigned lane.
    const __m256i sum = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(color, alpha),
                         _mm256_mullo_epi16(under, _mm256_sub_epi16(opaque, alpha))),
        _mm256_set1_epi16(127));
    // The shifts must be logical ones: sums above 32767 have the top bit set, and an arithmetic
    // shift would treat them as negative.
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(1)), _mm256_srli_epi16(sum, 8)),
        8);
}

// Sixteen pairs with AVX2, the colour's blue and red in alternate 16-bit lanes.
__attribute__((target("avx2"))) inline void BlendSixteenPairsAvx2(std::uint8_t* pairs,
                                                                  const std::uint8_t* coverage,
                                                                  __m256i colors) {
    const __m128i sixteenAlphas = _mm_loadu_si128(reinterpret_cast<const __m128i*>(coverage));
    // One mask bit per coverage byte, so 0xFFFF means all sixteen are zero and nothing is written.
    // In a mixed group the pairs with zero coverage are written back with the values they had.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(sixteenAlphas, _mm_setzero_si128())) == 0xFFFF) return;
    const __m256i zero = _mm256_setzero_si256();
    auto* at = reinterpret_cast<__m256i*>(pairs);
    const __m256i under = _mm256_loadu_si256(at);
    // Each pair's coverage in both its bytes: pairs 0-7 in the low half, 8-15 in the high one.
    const __m256i alphas = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_unpacklo_epi8(sixteenAlphas, sixteenAlphas)),
        _mm_unpackhi_epi8(sixteenAlphas, sixteenAlphas), 1);
    // Unpacking works inside each 128-bit half, so this takes pairs 0-3 and 8-11, and the next
    // call pairs 4-7 and 12-15. The coverage is laid out the same way and stays beside its pair.
    const __m256i low = BlendChannelsAvx2(colors, _mm256_unpacklo_epi8(under, zero),
                                          _mm256_unpacklo_epi8(alphas, zero));
    const __m256i high = BlendChannelsAvx2(colors, _mm256_unpackhi_epi8(under, zero),
                                           _mm256_unpackhi_epi8(alphas, zero));
    // Packing also works by halves, which puts the pairs back in their first order. Its saturation
    // changes nothing, as no channel exceeds 255.
    _mm256_storeu_si256(at, _mm256_packus_epi16(low, high));
}

__attribute__((target("avx2"))) void PairStepsAvx2(std::uint8_t* pairs, std::ptrdiff_t pairStride,
                                                   const std::uint8_t* coverage,
                                                   std::ptrdiff_t coverageStride, std::size_t steps,
                                                   std::size_t rows, std::uint32_t blueRed) {
    static_assert(kPairStep == 16, "a step is sixteen pairs");
    // Blue lands in the even 16-bit lanes and red in the odd ones, matching the byte order of a
    // pair once its bytes are widened.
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

void BlendRows(QRgb* pixels, std::ptrdiff_t pixelStride, const std::uint8_t* coverage,
               std::ptrdiff_t coverageStride, std::size_t width, std::size_t rows, QRgb color) {
    // The strides count elements, not bytes: pixelStride is in four-byte pixels, so a line length
    // in bytes must be divided by 4 first.
    for (std::size_t row = 0; row < rows; ++row)
        BlendPixelsPlain(pixels + std::ptrdiff_t(row) * pixelStride,
                         coverage + std::ptrdiff_t(row) * coverageStride, width, color);
}

bool HasAvx2() {
#ifdef GLYPHKILN_HAVE_AVX2_PATH
    // The processor is asked once, on the first call; later calls return the stored answer.
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
#else
    return false;
#endif
}

PairKernel WidestPairKernel() { return HasAvx2() ? PairKernel::Avx2 : PairKernel::Plain; }

void BlendPairSteps(std::uint8_t* pairs, std::ptrdiff_t pairStride, const std::uint8_t* coverage,
                    std::ptrdiff_t coverageStride, std::size_t steps, std::size_t rows, QRgb color,
                    PairKernel kernel) {
    // A pair has room for blue and red only, so green must equal red for the pair to stand for the
    // whole colour.
    PLATFORM_EXPECTS(qRed(color) == qGreen(color));
    const std::uint32_t blueRed = BlueRed(color);
    if (kernel == PairKernel::Avx2) {
        // AVX2 instructions on a processor without them would end the program, so the kernel's
        // choice is checked before the call. In a build without the AVX2 path HasAvx2 is false,
        // and this kernel breaks the precondition.
        PLATFORM_EXPECTS(HasAvx2());
#ifdef GLYPHKILN_HAVE_AVX2_PATH
        PairStepsAvx2(pairs, pairStride, coverage, coverageStride, steps, rows, blueRed);
#endif
        return;
    }
    for (std::size_t row = 0; row < rows; ++row) {
        // pairStride counts pairs of two bytes: with a stride of 40, row 3 starts at byte 240,
        // while its coverage moves by coverageStride single bytes.
        std::uint8_t* const line = pairs + 2 * std::ptrdiff_t(row) * pairStride;
        const std::uint8_t* const alphas = coverage + std::ptrdiff_t(row) * coverageStride;
        for (std::size_t done = 0; done < steps * kPairStep; ++done)
            BlendPairOne(line + 2 * done, alphas[done], blueRed);
    }
}

}  // namespace glyphkiln
