#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chartable/char_table.h"
#include "chartable/name_area.h"
#include "rosterpen/saveslot/save_data.h"
#include "rosterpen/saveslot/save_layout.h"

namespace platform {
class Prompts;
}

namespace rosterpen {

/// The first row of the table's name-character area; rows below it are never searched or filled.
using chartable::kNameAreaFirstRow;

/// The message shown for each pair that has no row.
inline constexpr char kNoRowMessage[] = "wrong";

/// The byte of two key characters: "0"-"9" count 0-9, every other character its code minus 55,
/// taken modulo 256.
std::uint8_t HexPairToByte(char first, char second);

/// The lowest row from the name-character area on whose whole text holds the pair's bytes one
/// right after the other; -1 if none (always for a table without a name-character area).
int FindNameRow(const chartable::CharTable& table, std::string_view pair);

/// Writes character k's name into its field in the slot: the code of each pair's row, then the
/// terminator; bytes behind the terminator stay. An empty name writes nothing. Each pair without a
/// row shows "wrong" and adds no bytes. A name longer than a field holds is refused before any
/// byte changes. A field beyond the end of the data extends it.
void WriteNameField(SaveData& saveData, const chartable::CharTable& table, int slot, int k,
                    std::string_view nameText, platform::Prompts& prompts);

}  // namespace rosterpen
