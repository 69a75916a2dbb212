/*
 * Turns a row's name into a two-byte key and back, and folds ASCII case for name lookups.
 */
#include "chartable/table_key.h"

namespace chartable {

namespace {

constexpr std::size_t kKeyDigits = 4;
constexpr int kDigitBits = 4;

// The value of an upper-case hexadecimal digit; -1 for any other character.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte of two digits that DigitValue accepts.
std::uint8_t HexPairToByte(char high, char low) {
    // "A1" gives 10 << 4 | 1, which is 0xA1. A -1 from DigitValue would spill into the other bits,
    // so Parse tests all four characters first.
    return std::uint8_t((DigitValue(high) << kDigitBits) | DigitValue(low));
}

}  // namespace

std::optional<TableKey> TableKey::Parse(std::string_view name) {
    if (name.size() != kKeyDigits) return std::nullopt;
    for (const char c : name)
        if (DigitValue(c) < 0) return std::nullopt;
    return TableKey(HexPairToByte(name[0], name[1]), HexPairToByte(name[2], name[3]));
}

std::string TableKey::Text() const { return ByteToHex(lead_) + ByteToHex(trail_); }

std::string ByteToHex(std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Both digits are written even when the high one is zero, so 10 gives "0A" and a key's text
    // stays four characters long.
    return {kDigits[value >> kDigitBits], kDigits[value & 0x0F]};
}

std::string UpperAscii(std::string_view name) {
    std::string upper(name);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return upper;
}

}  // namespace chartable
