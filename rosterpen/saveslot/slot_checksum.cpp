/*
 * Computes, stores and compares the checksum that each slot of a save carries in its first two
 * bytes. `ComputeSlotChecksum` runs the CRC over the slot's range, and both `SlotChecksum` and
 * `SlotChecksumMatches` build on it after checking the data's length. A slot has to be edited
 * first and given its checksum last, since a later change in the covered range makes the stored
 * value stale.
 */
#include "rosterpen/saveslot/slot_checksum.h"

#include <QCoreApplication>
#include <QString>
#include <cassert>

#include "platform/error.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/saveslot/save_slot_texts.h"

namespace rosterpen {

namespace {
constexpr std::uint16_t kCrcPolynomial = 0x1021;
constexpr std::uint16_t kCrcStart = 0xFFFF;
constexpr std::uint16_t kCrcFinalXor = 0xFFFF;
constexpr std::uint16_t kCrcTopBit = 0x8000;
constexpr int kBitsPerByte = 8;
constexpr std::uint16_t kLowByte = 0xFF;

std::size_t ChecksumOffset(int slot) { return SlotOffset(slot) + kSlotChecksumAt; }
}  // namespace

std::uint16_t Crc16Genibus(std::string_view bytes) {
    std::uint16_t crc = kCrcStart;
    for (const char byte : bytes) {
        crc ^= std::uint16_t(std::uint8_t(byte) << kBitsPerByte);
        for (int bit = 0; bit < kBitsPerByte; ++bit) {
            // The top bit is read before the shift pushes it out: 0x8000 shifts to 0x0000 and then
            // becomes 0x1021.
            const bool top = (crc & kCrcTopBit) != 0;
            crc = std::uint16_t(crc << 1);
            if (top) crc ^= kCrcPolynomial;
        }
    }
    // Without any bytes the start value meets the final XOR, 0xFFFF ^ 0xFFFF, and the result is 0.
    return std::uint16_t(crc ^ kCrcFinalXor);
}

std::uint16_t ComputeSlotChecksum(std::string_view saveData, int slot) {
    assert(saveData.size() >= SlotEnd(slot));
    // For slot 1 this is 4336 bytes from offset 13. The stored checksum lies before the range, so
    // storing it does not alter the result.
    return Crc16Genibus(saveData.substr(SlotOffset(slot) + kSlotChecksummedFrom,
                                        kSlotBytes - kSlotChecksummedFrom));
}

void StoreSlotChecksum(SaveData& saveData, int slot, std::uint16_t checksum) {
    assert(saveData.size() >= SlotEnd(slot));
    // 0x1234 is stored as 0x34, then 0x12; `SlotChecksumMatches` reads the bytes back in that
    // order.
    saveData[ChecksumOffset(slot)] = char(checksum & kLowByte);
    saveData[ChecksumOffset(slot) + 1] = char(checksum >> kBitsPerByte);
}

bool SlotChecksumMatches(std::string_view saveData, int slot) {
    // Has to come before the stored bytes are indexed; short data counts as a mismatch, not an
    // error.
    if (saveData.size() < SlotEnd(slot)) return false;
    const auto stored =
        std::uint16_t(std::uint8_t(saveData[ChecksumOffset(slot)]) |
                      std::uint8_t(saveData[ChecksumOffset(slot) + 1]) << kBitsPerByte);
    return stored == ComputeSlotChecksum(saveData, slot);
}

std::uint16_t SlotChecksum(SaveData& saveData, int slot) {
    if (saveData.size() < SlotEnd(slot)) {
        throw platform::Error(
            SaveSlotTexts::tr("The save data holds %1 bytes, too few for slot %2 (%3 "
                              "needed)")
                .arg(saveData.size())
                .arg(slot)
                .arg(SlotEnd(slot)));
    }
    const std::uint16_t checksum = ComputeSlotChecksum(saveData, slot);
    StoreSlotChecksum(saveData, slot, checksum);
    return checksum;
}

}  // namespace rosterpen
