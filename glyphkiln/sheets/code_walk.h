#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/sheet_geometry.h"

namespace glyphkiln {

/// Whether a trail byte is one of the nine skip slots of a lead block (0A, 1F, ... B2).
constexpr bool IsSkipSlot(int trail) { return trail % kCodesPerRow == kColumnsPerSheet; }

/// Which sheet a code's cell is on, and the cell's top-left corner in pixels.
struct SheetCell {
    char sheet;  // 'A' or 'B'
    int x;
    int y;
    bool operator==(const SheetCell&) const = default;
};

/// The cell the code walk gives a code, computed from the code alone; none for a skip slot, a
/// trail byte beyond BF or a lead byte outside C0 to CF (below the sheets).
std::optional<SheetCell> CellOf(int lead, int trail);

/// A game code: its lead and trail bytes.
struct SheetCode {
    int lead;
    int trail;
    bool operator==(const SheetCode&) const = default;
};

/// The code whose cell holds the pixel (x, y) of a sheet ('A' or 'B'): the inverse of CellOf; none
/// for a pixel of no cell (SheetB's left strip, the columns right of the cells, a lead block's
/// empty rows, beyond the sheet).
std::optional<SheetCode> CodeAt(char sheet, int x, int y);

/// The four upper-case hexadecimal digits naming a code, the lead byte first.
std::string CodeKey(int lead, int trail);

/// Whether the code walk ever produces this table name as a key: four upper-case hexadecimal
/// digits, lead byte C0 to FF, trail byte 00 to BF.
bool IsWalkKey(std::string_view name);

/// Why the walk over the table would never end, in the words that follow "the last row": its last
/// row holds no key the walk produces. None when the walk ends, and for an empty table (the walk
/// itself reports that, as the table's index error). The build refuses such a table, and what
/// measures the walk stops before it.
std::optional<QString> UnendingWalk(const chartable::CharTable& table);

/// The sheet build's walk, the one rule every pass over the codes follows: from C000 upward, trail
/// bytes 00 to BF of each lead byte from C0 on, skip slots included, up to and including the key of
/// the table's last row. `visit(lead, trail, key, index)` gets the index of the key's row, -1 when
/// the table has none. On an empty table the first code is visited, then reading the last row's
/// name throws the table's index error, as the build does.
template <typename Visit>
void ForEachWalkCode(const chartable::CharTable& table, Visit&& visit) {
    for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
        for (int trail = 0; trail < kTrailsPerLead; ++trail) {
            const std::string key = CodeKey(lead, trail);
            visit(lead, trail, key, table.IndexOfName(key));
            if (key == table.RowName(table.Count() - 1)) return;
        }
    }
}

}  // namespace glyphkiln
