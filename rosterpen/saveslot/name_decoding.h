#pragma once

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "chartable/char_table.h"
#include "rosterpen/saveslot/save_layout.h"

namespace rosterpen {

/// The names of a slot's characters as GBK text, none for a name that does not decode.
using DecodedNames = std::array<std::optional<std::string>, kCharacterCount>;

/// The GBK text of character k's name in the slot: the field's codes up to its terminator cut as
/// `FieldCharacters` cuts them, each of the game's Latin letters as its ASCII character, each
/// two-byte code looked up as a key of the table and that row's value taken. None when the data
/// does not hold the field, the terminator is not within the field, a code is cut short or a code
/// has no row whose value is exactly one double-byte GBK character. A name with a Latin letter
/// fails `NameTextFits`: it cannot be written back as it reads.
std::optional<std::string> DecodeNameField(std::string_view saveData,
                                           const chartable::CharTable& table, int slot, int k);

/// The bytes of character k's whole name field in hexadecimal, in brackets ("[23 4C 4F 55 44 FF
/// ...]"): what the programs show of a name that does not decode.
QString FieldInHex(std::string_view saveData, int slot, int k);

/// `DecodeNameField` for each of the slot's characters.
DecodedNames DecodeSlotNames(std::string_view saveData, const chartable::CharTable& table,
                             int slot);

}  // namespace rosterpen
