#include "glyphkiln/sheets/code_walk.h"

#include <cstdint>

#include "chartable/char_table.h"

namespace glyphkiln {

namespace {

constexpr std::size_t kKeyLength = 4;

int UpperHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string CodeKey(int lead, int trail) {
    return chartable::ByteToHex(std::uint8_t(lead)) + chartable::ByteToHex(std::uint8_t(trail));
}

bool IsWalkKey(std::string_view name) {
    if (name.size() != kKeyLength) return false;
    int value = 0;
    for (char c : name) {
        const int digit = UpperHexDigit(c);
        if (digit < 0) return false;
        value = value * 16 + digit;
    }
    const int lead = value >> 8;
    const int trail = value & 0xFF;
    return lead >= kFirstLead && lead <= kLastLead && trail < kTrailsPerLead;
}

}  // namespace glyphkiln
