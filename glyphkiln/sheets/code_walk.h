#pragma once

#include <string>
#include <string_view>

namespace glyphkiln {

inline constexpr int kFirstLead = 0xC0;
inline constexpr int kLastSheetLead = 0xCF;  // lead blocks beyond it lie below the sheets
inline constexpr int kLastLead = 0xFF;
inline constexpr int kTrailsPerLead = 0xC0;  // trail bytes 00 to BF
inline constexpr int kColumnsPerSheet = 10;
// Ten cells of SheetA, the skip slot, ten cells of SheetB.
inline constexpr int kCodesPerRow = 2 * kColumnsPerSheet + 1;
// Rows added at each new lead byte: a lead block's row 9 holds its last three codes and row 10
// stays empty, so every lead block takes 11 rows.
inline constexpr int kLeadStepRows = 2;
inline constexpr int kSheetBLeft = 8;

/// Whether a trail byte is one of the nine skip slots of a lead block (0A, 1F, ... B2).
constexpr bool IsSkipSlot(int trail) { return trail % kCodesPerRow == kColumnsPerSheet; }

/// The four upper-case hexadecimal digits naming a code, the lead byte first.
std::string CodeKey(int lead, int trail);

/// Whether the code walk ever produces this table name as a key: four upper-case hexadecimal
/// digits, lead byte C0 to FF, trail byte 00 to BF.
bool IsWalkKey(std::string_view name);

}  // namespace glyphkiln
