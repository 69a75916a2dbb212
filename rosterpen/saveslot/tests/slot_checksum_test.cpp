#include "rosterpen/saveslot/slot_checksum.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using testing::PatternSave;
using testing::SameBytes;

TEST(Crc16Genibus, GivesThePublishedCheckValue) {
    EXPECT_EQ(Crc16Genibus("123456789"), 0xD64E);
    EXPECT_EQ(Crc16Genibus(""), 0x0000);
}

TEST(StoreSlotChecksum, PutsTheLowByteFirst) {
    SaveData save = PatternSave(kSlotEnd);
    SaveData expected = save;
    StoreSlotChecksum(save, 0x1234);
    expected[9] = '\x34';
    expected[10] = '\x12';
    EXPECT_TRUE(SameBytes(expected, save));
}

TEST(SlotChecksum, CoversExactlyOffsets13To4348AndStoresItAt9) {
    const SaveData original = PatternSave(kSlotEnd + 100);
    SaveData save = original;
    const std::uint16_t checksum = SlotChecksum(save);
    EXPECT_EQ(checksum, Crc16Genibus(std::string_view(original).substr(13, 4336)));
    SaveData expected = original;
    expected[9] = char(checksum & 0xFF);
    expected[10] = char(checksum >> 8);
    EXPECT_TRUE(SameBytes(expected, save));

    // Bytes outside the range leave the checksum alone; its first and last byte change it.
    for (const std::size_t outside : {std::size_t(0), std::size_t(12), kSlotEnd, kSlotEnd + 99}) {
        SaveData changed = original;
        changed[outside] = char(~changed[outside]);
        EXPECT_EQ(SlotChecksum(changed), checksum) << "offset " << outside;
    }
    for (const std::size_t inside : {std::size_t(13), kSlotEnd - 1}) {
        SaveData changed = original;
        changed[inside] = char(~changed[inside]);
        EXPECT_NE(SlotChecksum(changed), checksum) << "offset " << inside;
    }
}

TEST(SlotChecksum, ShortDataIsAnErrorAndStoresNothing) {
    for (const std::size_t size : {std::size_t(0), std::size_t(200), kSlotEnd - 1}) {
        SaveData save = PatternSave(size);
        const SaveData before = save;
        EXPECT_THROW(SlotChecksum(save), platform::Error) << size << " bytes";
        EXPECT_TRUE(SameBytes(before, save));
    }
}

}  // namespace
}  // namespace rosterpen
