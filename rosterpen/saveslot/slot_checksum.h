#pragma once

#include <cstdint>
#include <string_view>

#include "rosterpen/saveslot/save_data.h"

namespace rosterpen {

/// CRC-16/GENIBUS of the bytes: polynomial 0x1021, start 0xFFFF, not reflected, final XOR 0xFFFF.
std::uint16_t Crc16Genibus(std::string_view bytes);

/// The checksum the slot's bytes call for; the data holds the slot whole.
std::uint16_t ComputeSlotChecksum(std::string_view saveData, int slot);

/// Stores a checksum at the start of the slot, low byte first; the data holds the slot whole.
void StoreSlotChecksum(SaveData& saveData, int slot, std::uint16_t checksum);

/// Whether the data holds the slot whole and the slot holds the checksum of its bytes, as every
/// slot the game saved does.
bool SlotChecksumMatches(std::string_view saveData, int slot);

/// Computes the slot's checksum and stores it; throws a `platform::Error` and stores nothing
/// when the data is too short to hold the slot. Returns the checksum.
std::uint16_t SlotChecksum(SaveData& saveData, int slot);

}  // namespace rosterpen
