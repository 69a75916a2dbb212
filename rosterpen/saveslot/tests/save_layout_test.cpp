/*
 * Checks the derived save offsets against figures written out by hand, so that a changed size
 * constant cannot pass unnoticed.
 */
#include "rosterpen/saveslot/save_layout.h"

#include <gtest/gtest.h>

namespace rosterpen {
namespace {

TEST(SaveLayout, SlotsAndNameFieldsStandWhereTheGameKeepsThem) {
    const struct {
        int slot;
        std::size_t start, firstName, lastName, end;
    } cases[] = {
        {1, 9, 109, 1165, 4349},
        {2, 4349, 4449, 5505, 8689},
        {15, 60769, 60869, 61925, 65109},
    };
    // Slot 2 starts at 9 + 4340 = 4349; its first name is 84 + 16 bytes further, at 4449, and its
    // ninth 8 * 132 bytes after that, at 5505.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(SlotOffset(c.slot), c.start);
        EXPECT_EQ(NameFieldOffset(c.slot, 0), c.firstName);
        EXPECT_EQ(NameFieldOffset(c.slot, kCharacterCount - 1), c.lastName);
        EXPECT_EQ(SlotEnd(c.slot), c.end);
    }
    EXPECT_EQ(SlotEnd(kSlotCount), kSaveFileBytes);
}

TEST(SaveLayout, OnlyOneToFifteenNameSlots) {
    for (const int slot : {1, 15}) EXPECT_TRUE(IsSlotNumber(slot)) << slot;
    for (const int slot : {-1, 0, 16}) EXPECT_FALSE(IsSlotNumber(slot)) << slot;
}

}  // namespace
}  // namespace rosterpen
