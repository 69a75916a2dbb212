// Save data of any length for the checksum step: a clear error below the slot's end, otherwise only
// the two checksum bytes change; never a read past the end.
#include <cstdlib>

#include "platform/error.h"
#include "rosterpen/saveslot/slot_checksum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rosterpen::SaveData original(reinterpret_cast<const char*>(data), size);
    rosterpen::SaveData save = original;
    try {
        rosterpen::SlotChecksum(save);
    } catch (const platform::Error& e) {
        if (size >= rosterpen::kSlotEnd || save != original || e.Text().isEmpty()) std::abort();
        return 0;
    }
    if (size < rosterpen::kSlotEnd || save.size() != size) std::abort();
    for (std::size_t i = 0; i < size; ++i)
        if (save[i] != original[i] && i != rosterpen::kSlotChecksumOffset &&
            i != rosterpen::kSlotChecksumOffset + 1)
            std::abort();
    return 0;
}
