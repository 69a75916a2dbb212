#include "rosterpen/saveslot/slot_checksum.h"

#include <QCoreApplication>
#include <QString>

#include "platform/error.h"

namespace rosterpen {

namespace {
constexpr std::uint16_t kCrcPolynomial = 0x1021;
constexpr std::uint16_t kCrcStart = 0xFFFF;
constexpr std::uint16_t kCrcFinalXor = 0xFFFF;
constexpr std::uint16_t kCrcTopBit = 0x8000;
constexpr int kBitsPerByte = 8;
}  // namespace

std::uint16_t Crc16Genibus(std::string_view bytes) {
    std::uint16_t crc = kCrcStart;
    for (const char byte : bytes) {
        crc ^= std::uint16_t(std::uint8_t(byte) << kBitsPerByte);
        for (int bit = 0; bit < kBitsPerByte; ++bit) {
            const bool top = (crc & kCrcTopBit) != 0;
            crc = std::uint16_t(crc << 1);
            if (top) crc ^= kCrcPolynomial;
        }
    }
    return std::uint16_t(crc ^ kCrcFinalXor);
}

void StoreSlotChecksum(SaveData& saveData, std::uint16_t checksum) {
    saveData.at(kSlotChecksumOffset) = char(checksum & 0xFF);
    saveData.at(kSlotChecksumOffset + 1) = char(checksum >> kBitsPerByte);
}

std::uint16_t SlotChecksum(SaveData& saveData) {
    if (saveData.size() < kSlotEnd) {
        throw platform::Error(
            QCoreApplication::translate(
                "SaveSlot", "The save data holds %1 bytes, too few for the first slot (%2 needed)")
                .arg(saveData.size())
                .arg(kSlotEnd));
    }
    const std::uint16_t checksum = Crc16Genibus(
        std::string_view(saveData).substr(kSlotChecksumFirst, kSlotEnd - kSlotChecksumFirst));
    StoreSlotChecksum(saveData, checksum);
    return checksum;
}

}  // namespace rosterpen
