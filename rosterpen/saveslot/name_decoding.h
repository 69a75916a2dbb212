#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "chartable/char_table.h"
#include "rosterpen/saveslot/save_layout.h"

namespace rosterpen {

/// The names of a slot's characters as GBK text, none for a name that does not decode.
using DecodedNames = std::array<std::optional<std::string>, kCharacterCount>;

/// The GBK text of character k's name in the slot, read through the table: the field's bytes up to
/// its terminator, in pairs, each pair's code looked up as a key and that row's value taken. None
/// when the data does not hold the field, the terminator is not within the field, or a pair has
/// no row whose value is exactly one double-byte GBK character.
std::optional<std::string> DecodeNameField(std::string_view saveData,
                                           const chartable::CharTable& table, int slot, int k);

/// `DecodeNameField` for each of the slot's characters.
DecodedNames DecodeSlotNames(std::string_view saveData, const chartable::CharTable& table,
                             int slot);

}  // namespace rosterpen
