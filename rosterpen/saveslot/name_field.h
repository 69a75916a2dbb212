#pragma once

#include <string_view>

#include "chartable/name_area.h"
#include "rosterpen/saveslot/save_data.h"
#include "rosterpen/saveslot/save_layout.h"

namespace rosterpen {

/// The first row of the table's name-character area; rows below it are never filled.
using chartable::kNameAreaFirstRow;

/// Writes character k's name into its field in the slot: the codes as given, two bytes per
/// character, then the terminator; bytes behind the terminator stay. Empty codes write nothing.
/// Codes longer than a field holds are refused before any byte changes. The data holds the slot.
void WriteNameField(SaveData& saveData, int slot, int k, std::string_view codes);

/// The codes of a name field as the data holds it: its bytes up to the terminator, or all of them
/// when it has none.
std::string_view FieldCodes(std::string_view saveData, int slot, int k);

}  // namespace rosterpen
