#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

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

/// The game's own Latin letters, the names it gives and lets a player type: one byte each, the
/// printable ASCII character `kLatinCodeOffset` below it ("C" is 0x23, the blank 0x00).
inline constexpr std::uint8_t kLatinCodeOffset = 0x20;
inline constexpr std::uint8_t kLastLatinCode = '~' - kLatinCodeOffset;

/// Whether a code of `FieldCharacters` is one of the game's Latin letters.
constexpr bool IsLatinCode(std::string_view code) {
    return code.size() == 1 && std::uint8_t(code[0]) <= kLastLatinCode;
}

/// A name field's codes cut into characters as the game reads them: a byte up to
/// `kLastLatinCode` is a Latin letter, any other starts a two-byte code of the table (the last
/// byte may stand alone, a code cut short).
std::vector<std::string_view> FieldCharacters(std::string_view fieldCodes);

}  // namespace rosterpen
