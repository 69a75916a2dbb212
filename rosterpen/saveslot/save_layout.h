#pragma once

// The game's PC save file: a header, then fifteen slots of the same size. Every offset the name
// editor uses is derived here from the few sizes the layout is made of.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

namespace rosterpen {

/// The file header before the first slot.
inline constexpr std::size_t kSaveHeaderBytes = 9;
/// Slots are numbered 1 to `kSlotCount`.
inline constexpr int kSlotCount = 15;
inline constexpr std::size_t kSlotBytes = 4340;

/// Within a slot: the checksum (low byte first) over the bytes from `kSlotChecksummedFrom` to
/// the slot's end.
inline constexpr std::size_t kSlotChecksumAt = 0;
inline constexpr std::size_t kSlotChecksumBytes = 2;
inline constexpr std::size_t kSlotChecksummedFrom = 4;

/// Within a slot: the records of the nine playable characters, one after the other.
inline constexpr int kCharacterCount = 9;
inline constexpr std::size_t kRecordsAt = 84;
inline constexpr std::size_t kRecordBytes = 132;

/// The labels of the characters, as the window shows them, in the order of their records.
inline constexpr std::array<const char*, kCharacterCount> kCharacterLabels{
    "Cloud", "Barret", "Tifa", "Aeris", "Red XIII", "Yuffie", "Cait Sith", "Vincent", "Cid"};

/// Within a record: the name field. The character's equipment follows right behind it.
inline constexpr std::size_t kNameFieldAt = 16;
inline constexpr std::size_t kNameFieldBytes = 12;

/// The byte that ends a name in its field.
inline constexpr std::uint8_t kNameTerminator = 0xFF;

/// Whether a number names a slot of the file.
constexpr bool IsSlotNumber(int slot) { return slot >= 1 && slot <= kSlotCount; }

/// Where a slot starts in the file.
constexpr std::size_t SlotOffset(int slot) {
    assert(IsSlotNumber(slot));
    return kSaveHeaderBytes + kSlotBytes * std::size_t(slot - 1);
}

/// The file length that holds a slot whole.
constexpr std::size_t SlotEnd(int slot) { return SlotOffset(slot) + kSlotBytes; }

/// Where character k's name field (k = 0 to 8) of a slot starts in the file.
constexpr std::size_t NameFieldOffset(int slot, int k) {
    assert(k >= 0 && k < kCharacterCount);
    return SlotOffset(slot) + kRecordsAt + kRecordBytes * std::size_t(k) + kNameFieldAt;
}

inline constexpr std::size_t kSaveFileBytes =
    kSaveHeaderBytes + kSlotBytes * std::size_t(kSlotCount);
static_assert(kSaveFileBytes == 65'109);
static_assert(kRecordsAt + kRecordBytes * kCharacterCount <= kSlotBytes);
static_assert(kNameFieldAt + kNameFieldBytes <= kRecordBytes);
static_assert(kSlotChecksumAt + kSlotChecksumBytes <= kSlotChecksummedFrom);
// The first slot in the save file: checksum at 9, covering 13 to 4348, Cloud's name at 109.
static_assert(SlotOffset(1) + kSlotChecksumAt == 9 && SlotOffset(1) + kSlotChecksummedFrom == 13);
static_assert(SlotEnd(1) == 4349 && NameFieldOffset(1, 0) == 109);

}  // namespace rosterpen
