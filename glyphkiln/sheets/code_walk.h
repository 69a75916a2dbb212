#pragma once

#include <optional>
#include <string>
#include <string_view>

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

/// The four upper-case hexadecimal digits naming a code, the lead byte first.
std::string CodeKey(int lead, int trail);

/// Whether the code walk ever produces this table name as a key: four upper-case hexadecimal
/// digits, lead byte C0 to FF, trail byte 00 to BF.
bool IsWalkKey(std::string_view name);

}  // namespace glyphkiln
