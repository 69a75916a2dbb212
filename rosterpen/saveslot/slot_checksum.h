#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rosterpen/saveslot/save_data.h"

namespace rosterpen {

/// Where the slot checksum is stored: low byte here, high byte right behind it.
inline constexpr std::size_t kSlotChecksumOffset = 9;

/// The bytes the checksum covers: offsets 13 to 4348. A save needs at least `kSlotEnd` bytes.
inline constexpr std::size_t kSlotChecksumFirst = 13;
inline constexpr std::size_t kSlotEnd = 4349;

/// CRC-16/GENIBUS of the bytes: polynomial 0x1021, start 0xFFFF, not reflected, final XOR 0xFFFF.
std::uint16_t Crc16Genibus(std::string_view bytes);

/// Stores a checksum at `kSlotChecksumOffset`, low byte first.
void StoreSlotChecksum(SaveData& saveData, std::uint16_t checksum);

/// Computes the checksum of offsets 13 to 4348 and stores it; throws a `platform::Error` and
/// stores nothing when the data is shorter than `kSlotEnd` bytes. Returns the checksum.
std::uint16_t SlotChecksum(SaveData& saveData);

}  // namespace rosterpen
