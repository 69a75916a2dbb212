/*
 * Converts between a code's two bytes, its cell on the sheets and its table name, keeping no
 * state. CellOf and CodeAt apply the same layout arithmetic in opposite directions, so a change to
 * one needs the matching change in the other. CodeKey makes the names the walk looks up, and
 * UnendingWalk tests the last row's name with IsWalkKey.
 */
#include "glyphkiln/sheets/code_walk.h"

#include <cstdint>

#include "chartable/table_key.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/gbk.h"

namespace glyphkiln {

std::optional<SheetCell> CellOf(int lead, int trail) {
    if (lead < kFirstLead || lead > kLastSheetLead || trail < 0 || trail >= kTrailsPerLead ||
        IsSkipSlot(trail))
        return std::nullopt;
    const int row = (lead - kFirstLead) * kRowsPerLeadBlock + trail / kCodesPerRow;
    const int place = trail % kCodesPerRow;  // ten SheetA cells, the skip slot, ten SheetB cells
    if (place < kColumnsPerSheet) return SheetCell{'A', place * kCellSize, row * kCellSize};
    // Place 10 is the skip slot, so SheetB starts at place 11. For C0A5, trail 165 is 7 * 21 + 18:
    // row 7, SheetB column 18 - 10 - 1 = 7.
    return SheetCell{'B', (place - kColumnsPerSheet - 1) * kCellSize + kSheetBLeft,
                     row * kCellSize};
}

std::optional<SheetCode> CodeAt(char sheet, int x, int y) {
    const int left = sheet == 'B' ? kSheetBLeft : 0;
    // A negative y must stop here: division truncates toward zero, so -1 would land in row 0.
    if (x < left || y < 0 || y >= kSheetHeight) return std::nullopt;
    const int column = (x - left) / kCellSize;
    if (column >= kColumnsPerSheet) return std::nullopt;
    const int row = y / kCellSize;
    const int place = sheet == 'B' ? column + kColumnsPerSheet + 1 : column;
    const int trail = row % kRowsPerLeadBlock * kCodesPerRow + place;
    // A block's tenth row holds only trails 189 to 191 (BD to BF); its place 3 would be trail 192.
    if (trail >= kTrailsPerLead) return std::nullopt;
    return SheetCode{kFirstLead + row / kRowsPerLeadBlock, trail};
}

std::string CodeKey(int lead, int trail) {
    return chartable::TableKey(std::uint8_t(lead), std::uint8_t(trail)).Text();
}

std::optional<QString> UnendingWalk(const chartable::CharTable& table) {
    constexpr qsizetype kShownNameLength = 40;  // a longer last name is cut to this
    // Returns before Count() - 1 could ask for row -1.
    if (table.Count() == 0) return std::nullopt;
    const std::string last = table.RowName(table.Count() - 1);
    if (IsWalkKey(last)) return std::nullopt;
    return SheetTexts::tr(
               "must hold the highest key to draw (four upper-case hexadecimal digits, "
               "lead byte C0 to FF, trail byte 00 to BF); it holds \"%1\"")
        .arg(platform::GbkToQString(last).left(kShownNameLength));
}

bool IsWalkKey(std::string_view name) {
    const std::optional<chartable::TableKey> key = chartable::TableKey::Parse(name);
    static_assert(kLastLead == 0xFF, "every lead byte from the first on is walked");
    return key && key->Lead() >= kFirstLead && key->Trail() < kTrailsPerLead;
}

}  // namespace glyphkiln
