#include "rosterpen/namerows/live_codes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QTemporaryDir>

#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using testing::GameSave;
using testing::WriteFixture;

// A saved game whose slot holds one name of the given codes for character k, checksum refreshed.
// The pattern bytes around it never hold a code CD xx: a pattern byte is followed by its successor.
SaveData SaveNaming(int slot, int k, const std::string& codes) {
    SaveData save = GameSave(kSaveFileBytes);
    WriteNameField(save, slot, k, codes);
    SlotChecksum(save, slot);
    return save;
}

// Only the fields of slot `slot` that hold `codes`: a pattern save's fields have no terminator.
LiveCodes CodesOfSlot(const SaveData& save, int slot) {
    LiveCodes codes;
    for (int k = 0; k < kCharacterCount; ++k) AddFieldCodes(codes, FieldCodes(save, slot, k));
    return codes;
}

TEST(AddFieldCodes, TakesTheTwoByteCodesAsTheGameReadsTheField) {
    const struct {
        const char* label;
        std::string field;
        LiveCodes codes;
    } cases[] = {
        {"codes", "\xCD\x5C\xCD\x60\xCD", {"\xCD\x5C", "\xCD\x60"}},  // a last byte alone is none
        {"Latin letters", "\x23\x4C\x4F\x55\x44", {}},                // "Cloud"
        // a code behind a Latin letter, and one behind the blank (code 0)
        {"codes behind Latin letters",
         std::string("\x23\xCD\x5C") + '\0' + "\xCD\x60",
         {"\xCD\x5C", "\xCD\x60"}},
    };
    for (const auto& c : cases) {
        LiveCodes codes;
        AddFieldCodes(codes, c.field);
        EXPECT_EQ(codes, c.codes) << c.label;
    }
}

TEST(AddSaveCodes, TakesEverySavedGameButTheSlotAsked) {
    SaveData save = SaveNaming(2, 0, "\xCD\x5C");
    WriteNameField(save, 3, 0, "\xCD\x70");  // slot 3 holds no saved game: its checksum is old
    LiveCodes all;
    AddSaveCodes(all, save);
    LiveCodes butTwo;
    AddSaveCodes(butTwo, save, 2);
    EXPECT_TRUE(all.contains("\xCD\x5C"));
    EXPECT_FALSE(butTwo.contains("\xCD\x5C"));
    LiveCodes expected;
    for (int slot = 1; slot <= kSlotCount; ++slot)
        if (slot != 3) expected.merge(CodesOfSlot(save, slot));
    EXPECT_EQ(all, expected);
    EXPECT_FALSE(all.contains("\xCD\x70"));
}

TEST(FolderCodes, ReadEveryGameSaveInTheFolderButTheChosenOne) {
    QTemporaryDir folder;
    const SaveData chosen = SaveNaming(1, 0, "\xCD\x5C");
    const SaveData other = SaveNaming(4, 8, "\xCD\x60");
    const SaveData copy = SaveNaming(1, 3, "\xCD\x61");
    WriteFixture(folder.filePath("save00.ff7"), chosen);
    WriteFixture(folder.filePath("save01.ff7"), other);
    WriteFixture(folder.filePath("save01.ff7.bak"), copy);
    WriteFixture(folder.filePath("long.ff7"), SaveNaming(1, 0, "\xCD\x62") + "x");
    WriteFixture(folder.filePath("sub/save02.ff7"), SaveNaming(1, 0, "\xCD\x63"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("fifo.ff7")).constData(), 0600), 0);

    const LiveCodes codes = FolderCodes(folder.path(), folder.filePath("save00.ff7"));
    LiveCodes expected;
    AddSaveCodes(expected, other);
    AddSaveCodes(expected, copy);
    EXPECT_EQ(codes, expected);
    EXPECT_TRUE(codes.contains("\xCD\x60") && codes.contains("\xCD\x61"));
    for (const std::string notLive : {"\xCD\x5C", "\xCD\x62", "\xCD\x63"})
        EXPECT_FALSE(codes.contains(notLive));
}

}  // namespace
}  // namespace rosterpen
