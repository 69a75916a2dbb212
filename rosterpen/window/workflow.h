#pragma once

#include <QString>

#include "chartable/char_table.h"
#include "platform/prompts.h"
#include "rosterpen/saveslot/name_pairs.h"
#include "rosterpen/saveslot/save_data.h"

namespace rosterpen {

/// What a selection holds until the next selection or a successful change.
struct Selection {
    chartable::CharTable table;
    SaveData saveData;  // empty when the dialog was cancelled
    QString savePath;   // the chosen file; empty when the dialog was cancelled
};

/// Loads the table from the working folder, then asks for a save file and loads it whole. The
/// table's error stops it before the dialog opens; a cancelled dialog gives an empty save.
Selection SelectSave(platform::Prompts& prompts, const QString& workFolder);

/// Gives the names' characters table rows and saves the table beside the executable, writes the
/// names and the slot checksum into the save data and writes the save file back (keeping a
/// pristine copy of it first). Each step's error stops the change there.
void ApplyNames(Selection& selection, const NameTexts& names, const QString& executableFolder,
                platform::Prompts& prompts);

}  // namespace rosterpen
