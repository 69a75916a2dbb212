/*
 * Builds the character tables and save data that tests work on, and compares or reads back the
 * results. Rows, keys and codes share one numbering through `KeyOf`, so a code from `CodeOfRow`
 * finds its row in a `NameTable`. Saves start as a repeating byte pattern, over which names and
 * checksums are written.
 */
#include "rosterpen/testing/name_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <utility>

#include "chartable/table_key.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace rosterpen::testing {

namespace {
constexpr int kFirstLeadByte = 0xC0;
constexpr int kTrailBytesPerLead = 192;
// Slots are 4340 bytes, 73 more than a multiple of 251, so neighbouring slots differ at equal
// offsets.
constexpr int kPatternModulus = 251;

// Row 2467 is 12 * 192 + 163, which gives the bytes CC A3. Trail bytes end at 0xBF, so they cannot
// be mistaken for a terminator.
chartable::TableKey KeyOf(int row) {
    return {std::uint8_t(kFirstLeadByte + row / kTrailBytesPerLead),
            std::uint8_t(row % kTrailBytesPerLead)};
}
}  // namespace

std::string KeyOfRow(int row) { return KeyOf(row).Text(); }

std::string CodeOfRow(int row) { return KeyOf(row).Code(); }

chartable::CharTable NameTable(int nameRows) {
    std::vector<std::string> rows;
    for (int r = 0; r < kNameAreaFirstRow + nameRows; ++r)
        rows.push_back(KeyOfRow(r) + "=" + (r < kNameAreaFirstRow ? kAh : kSquare));
    return chartable::CharTable(std::move(rows));
}

void WriteTableFile(const QString& path, const chartable::CharTable& table) {
    WriteFixture(path, platform::testing::TableText(table.Rows()));
}

chartable::CharTable TableInFolder(const QString& folder) {
    chartable::CharTable table;
    table.LoadFromFile(folder + "/ffff.tbl");
    return table;
}

std::string InLatinCodes(std::string_view text) {
    std::string codes;
    for (const char c : text) codes += char(c - kLatinCodeOffset);
    return codes;
}

void WriteLatinName(SaveData& save, int slot, int k, std::string_view text) {
    std::string field = InLatinCodes(text);
    // "Cloud" becomes five codes and seven terminators; text of twelve or more characters would
    // leave no terminator.
    field.resize(kNameFieldBytes, char(kNameTerminator));
    // The slot's checksum is not updated here.
    save.replace(NameFieldOffset(slot, k), kNameFieldBytes, field);
}

SaveData PatternSave(std::size_t size) {
    SaveData save(size, '\0');
    for (std::size_t i = 0; i < size; ++i) save[i] = char(i % kPatternModulus);
    return save;
}

SaveData GameSave(std::size_t size) {
    SaveData save = PatternSave(size);
    // Slots that would end beyond the data are left out, since `SlotChecksum` throws for them.
    for (int slot = 1; slot <= kSlotCount && SlotEnd(slot) <= size; ++slot)
        SlotChecksum(save, slot);
    return save;
}

::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure()
               << "length " << actual.size() << ", expected " << expected.size();
    }
    // Needs no bound: strings of equal length that are unequal differ somewhere.
    std::size_t i = 0;
    while (expected[i] == actual[i]) ++i;
    return ::testing::AssertionFailure() << "byte " << i << " is " << int(std::uint8_t(actual[i]))
                                         << ", expected " << int(std::uint8_t(expected[i]));
}

std::string ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

}  // namespace rosterpen::testing
