#pragma once

#include <QString>
#include <optional>

#include "chartable/char_table.h"
#include "rosterpen/saveslot/name_decoding.h"
#include "rosterpen/saveslot/name_pairs.h"
#include "rosterpen/saveslot/save_data.h"

namespace platform {
class Prompts;
}

namespace rosterpen {

/// What a selection holds until the next selection or a successful change.
struct Selection {
    chartable::CharTable table;
    std::optional<QString> savePath;  // none when the dialog was cancelled
    SaveData saveData;                // the chosen file's bytes; empty without one
};

/// Throws a `platform::Error` naming the slot when it is not one of the file's slots (1 to 15).
void CheckSlotNumber(int slot);

/// Loads the table from the working folder, then asks for a save file and loads it whole. The
/// table's error stops it before the dialog opens; a cancelled dialog gives no save.
Selection SelectSave(platform::Prompts& prompts, const QString& workFolder);

/// The selection of the save file at `savePath`, with the table from the working folder.
Selection LoadSelection(const QString& workFolder, const QString& savePath);

/// The names that the slot of the selected save holds, read through the selection's table; throws
/// `CheckSlotNumber`'s error for a number that names no slot.
DecodedNames SlotNames(const Selection& selection, int slot);

/// Applies the names to the slot: every name is checked and the slot is checked to hold a saved
/// game before anything changes; an empty name keeps the name the slot holds, so its characters
/// get rows again. Then gives the names' characters table rows and saves the table beside the
/// executable, writes the names and the slot checksum into the save data and writes the save file
/// back (keeping a pristine copy of it first). Nothing outside the slot's name fields and checksum
/// changes. Each step's error stops the change there; the selection then still matches what was
/// written.
void ApplyNames(Selection& selection, int slot, const NameTexts& names,
                const QString& executableFolder, platform::Prompts& prompts);

}  // namespace rosterpen
