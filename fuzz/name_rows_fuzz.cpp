// Names and tables for the name rows and a save slot: any names that fit a name field and any table
// either encode, report "wrong" or stop with the index error; nothing outside the slot's nine name
// fields and its checksum changes, and the table never gets a NUL byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "chartable/char_table.h"
#include "fuzz_prompts.h"
#include "platform/error.h"
#include "rosterpen/namerows/name_rows.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace {

// Rows below the name-character area, so that the fuzzed rows land inside it.
const std::vector<std::string>& BaseRows() {
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> base;
        for (int i = 0; i < rosterpen::kNameAreaFirstRow; ++i) base.push_back("C000=\xB0\xA1");
        return base;
    }();
    return rows;
}

bool InsideANameFieldOrTheChecksum(int slot, std::size_t offset) {
    const std::size_t checksumAt = rosterpen::SlotOffset(slot) + rosterpen::kSlotChecksumAt;
    if (offset >= checksumAt && offset < checksumAt + rosterpen::kSlotChecksumBytes) return true;
    for (int k = 0; k < rosterpen::kCharacterCount; ++k) {
        const std::size_t start = rosterpen::NameFieldOffset(slot, k);
        if (offset >= start && offset < start + rosterpen::kMaxNameBytes + 1) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    rosterpen::NameTexts names;
    for (std::string& name : names) {
        name = input.ConsumeRandomLengthString(rosterpen::kMaxNameBytes);
        // Edit text never holds line breaks or NUL; GBK text that fits is any other bytes.
        for (char& c : name)
            if (c == '\0' || c == '\r' || c == '\n') c = '?';
    }
    const int slot = input.ConsumeIntegralInRange(1, rosterpen::kSlotCount);
    const bool shortTable = input.ConsumeBool();
    chartable::CharTable table;
    chartable::CharTable fuzzed;
    fuzzed.LoadFromText(input.ConsumeRemainingBytesAsString());
    std::vector<std::string> rows = shortTable ? std::vector<std::string>{} : BaseRows();
    rows.insert(rows.end(), fuzzed.Rows().begin(), fuzzed.Rows().end());
    table = chartable::CharTable(rows);

    try {
        rosterpen::AssignNameRows(table, names);
    } catch (const chartable::ListIndexError&) {
        return 0;  // the rows ran out: the change stops here
    }
    for (const std::string& row : table.Rows())
        if (row.find('\0') != std::string::npos) std::abort();

    const rosterpen::SaveData original(rosterpen::SlotEnd(slot) + 7, '\x5A');
    rosterpen::SaveData save = original;
    CountingPrompts prompts;
    try {
        for (int k = 0; k < rosterpen::kCharacterCount; ++k)
            rosterpen::WriteNameField(save, table, slot, k, names[size_t(k)], prompts);
    } catch (const platform::Error&) {
        return 0;  // a name-area row with a malformed key is refused
    }
    rosterpen::SlotChecksum(save, slot);
    if (save.size() != original.size()) std::abort();
    for (std::size_t i = 0; i < save.size(); ++i)
        if (save[i] != original[i] && !InsideANameFieldOrTheChecksum(slot, i)) std::abort();
    return 0;
}
