#pragma once

#include <string>
#include <string_view>

#include "glyphkiln/sheets/sheet_geometry.h"

namespace glyphkiln {

/// Whether a trail byte is one of the nine skip slots of a lead block (0A, 1F, ... B2).
constexpr bool IsSkipSlot(int trail) { return trail % kCodesPerRow == kColumnsPerSheet; }

/// The four upper-case hexadecimal digits naming a code, the lead byte first.
std::string CodeKey(int lead, int trail);

/// Whether the code walk ever produces this table name as a key: four upper-case hexadecimal
/// digits, lead byte C0 to FF, trail byte 00 to BF.
bool IsWalkKey(std::string_view name);

}  // namespace glyphkiln
