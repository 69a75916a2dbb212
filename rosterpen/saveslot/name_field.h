#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chartable/char_table.h"
#include "platform/prompts.h"
#include "rosterpen/saveslot/save_data.h"

namespace rosterpen {

/// The first row of the table's name-character area; rows below it are never searched or filled.
inline constexpr int kNameAreaFirstRow = 2467;

/// Where character k's name field starts: the first at 109, one every 132 bytes.
inline constexpr std::size_t kFirstNameFieldOffset = 109;
inline constexpr std::size_t kNameFieldStride = 132;

/// The byte that ends a name in its field.
inline constexpr std::uint8_t kNameTerminator = 0xFF;

/// The message shown for each pair that has no row.
inline constexpr char kNoRowMessage[] = "wrong";

/// The offset of character k's name field (k = 0 to 8).
std::size_t NameFieldOffset(int k);

/// The byte of two key characters: "0"-"9" count 0-9, every other character its code minus 55,
/// taken modulo 256.
std::uint8_t HexPairToByte(char first, char second);

/// The lowest row from the name-character area on whose whole text holds the pair's bytes one
/// right after the other; -1 if none (always for a table without a name-character area).
int FindNameRow(const chartable::CharTable& table, std::string_view pair);

/// Writes character k's name into its field: the code of each pair's row, then the terminator;
/// bytes behind the terminator stay. An empty name writes nothing. Each pair without a row shows
/// "wrong" and adds no bytes. A field beyond the end of the data extends it.
void WriteNameField(SaveData& saveData, const chartable::CharTable& table, int k,
                    std::string_view nameText, platform::Prompts& prompts);

}  // namespace rosterpen
