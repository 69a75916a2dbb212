#include "rosterpen/saveslot/slot_checksum.h"

#include <gtest/gtest.h>

#include "platform/error.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using testing::PatternSave;
using testing::SameBytes;

TEST(Crc16Genibus, GivesThePublishedCheckValue) {
    EXPECT_EQ(Crc16Genibus("123456789"), 0xD64E);
    EXPECT_EQ(Crc16Genibus(""), 0x0000);
}

// Where each slot keeps its checksum and the range the checksum covers, in file offsets.
struct SlotCase {
    int slot;
    std::size_t checksumAt;
    std::size_t coveredFrom;
    std::size_t end;
};

void PrintTo(const SlotCase& c, std::ostream* os) { *os << "slot " << c.slot; }

class SlotChecksumOfSlot : public ::testing::TestWithParam<SlotCase> {};

TEST_P(SlotChecksumOfSlot, PutsTheLowByteFirstAtTheSlotsStart) {
    const SlotCase& c = GetParam();
    SaveData save = PatternSave(kSaveFileBytes);
    SaveData expected = save;
    StoreSlotChecksum(save, c.slot, 0x1234);
    expected[c.checksumAt] = '\x34';
    expected[c.checksumAt + 1] = '\x12';
    EXPECT_TRUE(SameBytes(expected, save));
}

TEST_P(SlotChecksumOfSlot, CoversExactlyTheSlotsBytesFromItsFifthOn) {
    const SlotCase& c = GetParam();
    // One byte beyond the file's end, so that the byte after the last slot can be probed too.
    const SaveData original = PatternSave(kSaveFileBytes + 1);
    SaveData save = original;
    const std::uint16_t checksum = SlotChecksum(save, c.slot);
    EXPECT_EQ(checksum, Crc16Genibus(std::string_view(original).substr(c.coveredFrom,
                                                                       c.end - c.coveredFrom)));
    SaveData expected = original;
    expected[c.checksumAt] = char(checksum & 0xFF);
    expected[c.checksumAt + 1] = char(checksum >> 8);
    EXPECT_TRUE(SameBytes(expected, save));
    EXPECT_TRUE(SlotChecksumMatches(save, c.slot));
    EXPECT_FALSE(SlotChecksumMatches(original, c.slot));

    // Bytes outside the range leave the checksum alone; its first and last byte change it.
    for (const std::size_t outside : {std::size_t(0), c.checksumAt - 1, c.coveredFrom - 1, c.end}) {
        ASSERT_LT(outside, original.size());
        SaveData changed = original;
        changed[outside] = char(~changed[outside]);
        EXPECT_EQ(SlotChecksum(changed, c.slot), checksum) << "offset " << outside;
    }
    for (const std::size_t inside : {c.coveredFrom, c.end - 1}) {
        SaveData changed = save;
        changed[inside] = char(~changed[inside]);
        EXPECT_FALSE(SlotChecksumMatches(changed, c.slot)) << "offset " << inside;
        EXPECT_NE(SlotChecksum(changed, c.slot), checksum) << "offset " << inside;
    }
}

TEST_P(SlotChecksumOfSlot, ShortDataIsAnErrorAndStoresNothing) {
    const SlotCase& c = GetParam();
    for (const std::size_t size : {std::size_t(0), c.checksumAt + 2, c.end - 1}) {
        SaveData save = PatternSave(size);
        const SaveData before = save;
        EXPECT_THROW(SlotChecksum(save, c.slot), platform::Error) << size << " bytes";
        EXPECT_TRUE(SameBytes(before, save));
        EXPECT_FALSE(SlotChecksumMatches(save, c.slot));
    }
}

// A slot's end is the next slot's start: the fifteenth ends with the file.
INSTANTIATE_TEST_SUITE_P(Slots, SlotChecksumOfSlot,
                         ::testing::Values(SlotCase{1, 9, 13, 4349}, SlotCase{2, 4349, 4353, 8689},
                                           SlotCase{15, 60769, 60773, 65109}),
                         [](const auto& info) { return "Slot" + std::to_string(info.param.slot); });

}  // namespace
}  // namespace rosterpen
