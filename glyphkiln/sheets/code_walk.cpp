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

std::optional<SheetCell> CellOf(int lead, int trail) {
    if (lead < kFirstLead || lead > kLastSheetLead || trail < 0 || trail >= kTrailsPerLead ||
        IsSkipSlot(trail))
        return std::nullopt;
    const int row = (lead - kFirstLead) * kRowsPerLeadBlock + trail / kCodesPerRow;
    const int place = trail % kCodesPerRow;  // ten SheetA cells, the skip slot, ten SheetB cells
    if (place < kColumnsPerSheet) return SheetCell{'A', place * kCellSize, row * kCellSize};
    return SheetCell{'B', (place - kColumnsPerSheet - 1) * kCellSize + kSheetBLeft,
                     row * kCellSize};
}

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
