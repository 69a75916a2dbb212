// Names, live codes and tables for the name rows and a save slot: any names either are refused or
// get rows, and any table either stops the change before a row changes or gives codes that read
// back as the names; rows of live codes keep their values, nothing outside the slot's nine name
// fields and its checksum changes, and the table never gets a NUL byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "chartable/char_table.h"
#include "chartable/table_key.h"
#include "platform/error.h"
#include "rosterpen/namerows/name_rows.h"
#include "rosterpen/saveslot/name_decoding.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace {

// Rows below the name-character area, so that the fuzzed rows land inside it.
const std::vector<std::string>& BaseRows() {
    static const std::vector<std::string> rows = [] {
        std::vector<std::string> base;
        for (int i = 0; i < rosterpen::kNameAreaFirstRow; ++i) base.push_back("0000=\xB0\xA1");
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
    for (std::string& name : names)
        name = input.ConsumeRandomLengthString(rosterpen::kMaxNameBytes);
    rosterpen::LiveCodes live;
    for (int i = input.ConsumeIntegralInRange(0, 8); i > 0; --i)
        live.insert(input.ConsumeBytesAsString(2));
    const int slot = input.ConsumeIntegralInRange(1, rosterpen::kSlotCount);
    const bool shortTable = input.ConsumeBool();
    chartable::CharTable fuzzed;
    fuzzed.LoadFromText(input.ConsumeRemainingBytesAsString());
    std::vector<std::string> rows = shortTable ? std::vector<std::string>{} : BaseRows();
    rows.insert(rows.end(), fuzzed.Rows().begin(), fuzzed.Rows().end());
    chartable::CharTable table(rows);

    rosterpen::NameCodes codes;
    try {
        codes = rosterpen::AssignNameRows(table, names, live);
    } catch (const platform::Error&) {
        if (table.Rows() != rows) std::abort();  // refused: no row changed
        return 0;
    }
    for (int r = 0; r < table.Count(); ++r) {
        if (table.Row(r).find('\0') != std::string::npos) std::abort();
        const auto key = chartable::TableKey::Parse(table.RowName(r));
        if (key && live.contains(key->Code()) && table.Row(r) != rows[std::size_t(r)]) std::abort();
    }

    const rosterpen::SaveData original(rosterpen::kSaveFileBytes, '\x5A');
    rosterpen::SaveData save = original;
    for (int k = 0; k < rosterpen::kCharacterCount; ++k)
        rosterpen::WriteNameField(save, slot, k, codes[std::size_t(k)]);
    rosterpen::SlotChecksum(save, slot);
    if (save.size() != original.size()) std::abort();
    for (std::size_t i = 0; i < save.size(); ++i)
        if (save[i] != original[i] && !InsideANameFieldOrTheChecksum(slot, i)) std::abort();
    const rosterpen::DecodedNames decoded = rosterpen::DecodeSlotNames(save, table, slot);
    for (int k = 0; k < rosterpen::kCharacterCount; ++k) {
        const std::string& name = names[std::size_t(k)];
        if (!name.empty() && decoded[std::size_t(k)] != name) std::abort();
    }
    return 0;
}
