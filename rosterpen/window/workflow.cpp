/*
 * Carries a name change from choosing a save file to writing it back. SelectSave fills a Selection
 * with the table and the save's bytes; ApplyNames later changes both in memory and writes them
 * out, the table first and the save last. Errors travel as exceptions, so a step that throws keeps
 * the later ones from running.
 */
#include "rosterpen/window/workflow.h"

#include <QCoreApplication>

#include "platform/error.h"
#include "platform/whole_file.h"
#include "rosterpen/namerows/name_rows.h"
#include "rosterpen/namerows/table_file.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace rosterpen {

namespace {

// Without a whole first slot there is no checksum to store; the file is left as it is.
void CheckSlotIsThere(const Selection& selection) {
    // Tested before the size: a cancelled dialog leaves the data empty too, and would otherwise be
    // reported as a short file with no name.
    if (selection.savePath.isEmpty()) {
        throw platform::Error(QCoreApplication::translate(
            "NameEditor",
            "No save file was chosen, so none was written. Choose one with \"选择纪录\" first"));
    }
    if (selection.saveData.size() < kSlotEnd) {
        throw platform::Error(
            QCoreApplication::translate("NameEditor",
                                        "The save file \"%1\" is too short to hold a save slot "
                                        "(it needs at least %2 bytes), so it was not written")
                .arg(platform::FullPath(selection.savePath))
                .arg(kSlotEnd));
    }
}

}  // namespace

Selection SelectSave(platform::Prompts& prompts, const QString& workFolder) {
    Selection selection;
    selection.table.LoadFromFile(TableFilePath(workFolder));
    if (const std::optional<QString> path = prompts.ChooseOpenFile()) {
        selection.saveData = platform::ReadWholeFile(*path);
        selection.savePath = *path;
    }
    return selection;
}

void ApplyNames(Selection& selection, const NameTexts& names, const QString& executableFolder,
                platform::Prompts& prompts) {
    // Must come before the name fields are written, since WriteNameField is handed the table with
    // these rows assigned.
    AssignNameRows(selection.table, names);
    SaveNameTable(selection.table, executableFolder);
    for (int k = 0; k < kCharacterCount; ++k) {
        const std::string& name = names[std::size_t(k)];
        // An empty name skips the write for that character.
        if (!name.empty()) WriteNameField(selection.saveData, selection.table, k, name, prompts);
    }
    // By now the table is already on disk, so an error here stops the save file but does not undo
    // the table.
    CheckSlotIsThere(selection);
    SlotChecksum(selection.saveData);
    // Has to precede the write, which replaces the bytes the copy is meant to keep.
    platform::KeepPristineCopy(selection.savePath);
    platform::WriteWholeFile(selection.savePath, selection.saveData);
}

}  // namespace rosterpen
