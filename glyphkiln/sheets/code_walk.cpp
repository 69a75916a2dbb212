/*
 * Turns a lead and trail byte into a sheet cell by arithmetic alone, and byte pairs into table
 * names and back.
 */
#include "glyphkiln/sheets/code_walk.h"

#include <cstdint>

#include "chartable/table_key.h"

namespace glyphkiln {

std::optional<SheetCell> CellOf(int lead, int trail) {
    if (lead < kFirstLead || lead > kLastSheetLead || trail < 0 || trail >= kTrailsPerLead ||
        IsSkipSlot(trail))
        return std::nullopt;
    // Trail BF is 191: 191 / 21 gives row 9 of its lead block and 191 % 21 column 2 of SheetA.
    // Trail 0B is place 11, so 11 - 10 - 1 gives column 0 of SheetB.
    const int row = (lead - kFirstLead) * kRowsPerLeadBlock + trail / kCodesPerRow;
    const int place = trail % kCodesPerRow;  // ten SheetA cells, the skip slot, ten SheetB cells
    if (place < kColumnsPerSheet) return SheetCell{'A', place * kCellSize, row * kCellSize};
    return SheetCell{'B', (place - kColumnsPerSheet - 1) * kCellSize + kSheetBLeft,
                     row * kCellSize};
}

std::string CodeKey(int lead, int trail) {
    return chartable::TableKey(std::uint8_t(lead), std::uint8_t(trail)).Text();
}

bool IsWalkKey(std::string_view name) {
    const std::optional<chartable::TableKey> key = chartable::TableKey::Parse(name);
    static_assert(kLastLead == 0xFF, "every lead byte from the first on is walked");
    return key && key->Lead() >= kFirstLead && key->Trail() < kTrailsPerLead;
}

}  // namespace glyphkiln
