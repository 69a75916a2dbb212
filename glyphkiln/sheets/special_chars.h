#pragma once

#include <array>
#include <string_view>

// Table values with a meaning of their own, as code page 936 bytes.
namespace glyphkiln {

/// A table character that stands for one of two drawn characters, chosen by the style's variant.
struct VariantChar {
    std::string_view standIn;  // what the table holds
    std::string_view full;     // drawn for Variant::FullInYouYuan and Variant::Full
    std::string_view plain;    // drawn for Variant::Plain
};

inline constexpr std::array<VariantChar, 2> kVariantChars{{
    {"\xF1\xC1", "\x95\x73", "\xBB\xCE"},  // 窳: 晄 or 晃
    {"\xE0\xF6", "\xB2\x74", "\xC1\xCB"},  // 圉: 瞭 or 了
}};

/// How the two rare characters 晄 and 瞭 are drawn.
enum class Variant {
    FullInYouYuan,  // 晄 and 瞭 in the face "幼圆"
    Plain,          // 晃 and 了 in the glyph font
    Full,           // 晄 and 瞭 in the glyph font, which may not hold them
};
inline constexpr int kVariantCount = 3;

/// Drawn in the punctuation font.
inline constexpr std::array<std::string_view, 19> kPunctuation{
    "\xA3\xAC", "\xA1\xA3", "\xA3\xA1", "\xA3\xBF", "\xA1\xAD", "\xA1\xAA", "\xA1\xA2",
    "\xA1\xAE", "\xA1\xAF", "\xA3\xA8", "\xA3\xA9", "\xA3\xBA", "\xA1\xB6", "\xA1\xB7",
    "\xA1\xBA", "\xA1\xBB", "\xA1\xB0", "\xA1\xB1", "\xA1\xA4",
};

/// Whether a character is one of the punctuation set.
constexpr bool IsPunctuation(std::string_view text) {
    for (std::string_view mark : kPunctuation)
        if (text == mark) return true;
    return false;
}

}  // namespace glyphkiln
