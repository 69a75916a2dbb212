// Save data of any length for the checksum step of every slot: a clear error when the data ends
// before the slot does, otherwise only the slot's two checksum bytes change and the slot then
// holds its checksum; never a read past the end.
#include <cstdlib>

#include "platform/error.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/saveslot/slot_checksum.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rosterpen::SaveData original(reinterpret_cast<const char*>(data), size);
    for (int slot = 1; slot <= rosterpen::kSlotCount; ++slot) {
        const std::size_t checksumAt = rosterpen::SlotOffset(slot) + rosterpen::kSlotChecksumAt;
        rosterpen::SaveData save = original;
        try {
            rosterpen::SlotChecksum(save, slot);
        } catch (const platform::Error& e) {
            if (size >= rosterpen::SlotEnd(slot) || save != original || e.Text().isEmpty())
                std::abort();
            continue;
        }
        if (size < rosterpen::SlotEnd(slot) || save.size() != size) std::abort();
        if (!rosterpen::SlotChecksumMatches(save, slot)) std::abort();
        for (std::size_t i = 0; i < size; ++i)
            if (save[i] != original[i] && i != checksumAt && i != checksumAt + 1) std::abort();
    }
    return 0;
}
