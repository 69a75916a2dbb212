#include "rosterpen/namechange/name_change.h"

#include <QCoreApplication>
#include <utility>

#include "platform/error.h"
#include "platform/prompts.h"
#include "platform/whole_file.h"
#include "rosterpen/namerows/name_rows.h"
#include "rosterpen/namerows/table_file.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace rosterpen {

namespace {

// A bound far above a save's size: reading refuses a FIFO, a device or a runaway file at once.
constexpr std::int64_t kMaxSaveReadBytes = std::int64_t(256) << 20;

// Only a slot the game saved is changed: a short file, or a slot whose checksum does not match
// (an empty slot, a damaged file, something that is no save at all), is left as it is.
void CheckSlotIsThere(const Selection& selection, int slot) {
    if (!selection.savePath) {
        throw platform::Error(QCoreApplication::translate(
            "NameEditor",
            "No save file was chosen, so none was written. Choose one with \"选择纪录\" first"));
    }
    const QString path = platform::FullPath(*selection.savePath);
    if (selection.saveData.size() < SlotEnd(slot)) {
        throw platform::Error(QCoreApplication::translate(
                                  "NameEditor",
                                  "The save file \"%1\" is too short to hold save slot %2 (it "
                                  "needs at least %3 bytes), so nothing was written")
                                  .arg(path)
                                  .arg(slot)
                                  .arg(SlotEnd(slot)));
    }
    if (!SlotChecksumMatches(selection.saveData, slot)) {
        throw platform::Error(
            QCoreApplication::translate("NameEditor",
                                        "Slot %1 of the save file \"%2\" holds no saved game: its "
                                        "checksum does not match its contents. Nothing was written")
                .arg(slot)
                .arg(path));
    }
}

// An empty name keeps the slot's name. Its characters are given rows again like the new ones;
// left out, their rows would go to the new names and the kept codes would show other characters.
NameTexts KeepingDecodedNames(const NameTexts& names, const DecodedNames& decoded) {
    NameTexts kept = names;
    for (std::size_t k = 0; k < kept.size(); ++k)
        if (kept[k].empty() && decoded[k]) kept[k] = *decoded[k];
    return kept;
}

void LoadSaveFile(Selection& selection, const QString& path) {
    selection.saveData = platform::ReadWholeFile(path, kMaxSaveReadBytes);
    selection.savePath = path;
}

}  // namespace

void CheckSlotNumber(int slot) {
    if (IsSlotNumber(slot)) return;
    throw platform::Error(
        QCoreApplication::translate("NameEditor",
                                    "There is no save slot %1: the slots are numbered 1 to %2")
            .arg(slot)
            .arg(kSlotCount));
}

Selection SelectSave(platform::Prompts& prompts, const QString& workFolder) {
    Selection selection;
    selection.table.LoadFromFile(TableFilePath(workFolder));
    if (const std::optional<QString> path = prompts.ChooseOpenFile())
        LoadSaveFile(selection, *path);
    return selection;
}

Selection LoadSelection(const QString& workFolder, const QString& savePath) {
    Selection selection;
    selection.table.LoadFromFile(TableFilePath(workFolder));
    LoadSaveFile(selection, savePath);
    return selection;
}

DecodedNames SlotNames(const Selection& selection, int slot) {
    CheckSlotNumber(slot);
    return DecodeSlotNames(selection.saveData, selection.table, slot);
}

void ApplyNames(Selection& selection, int slot, const NameTexts& names,
                const QString& executableFolder, platform::Prompts& prompts) {
    CheckSlotNumber(slot);
    CheckNameTexts(names);
    CheckSlotIsThere(selection, slot);
    const NameTexts kept = KeepingDecodedNames(names, SlotNames(selection, slot));

    // The rows are taken over only once the table is saved, so that the names kept on a second
    // try still read through the table that the slot's codes were written with.
    chartable::CharTable table = selection.table;
    AssignNameRows(table, kept);
    SaveNameTable(table, executableFolder);
    selection.table = std::move(table);

    const std::string slotBefore = selection.saveData.substr(SlotOffset(slot), kSlotBytes);
    try {
        for (int k = 0; k < kCharacterCount; ++k) {
            const std::string& name = kept[std::size_t(k)];
            if (!name.empty())
                WriteNameField(selection.saveData, selection.table, slot, k, name, prompts);
        }
        SlotChecksum(selection.saveData, slot);
    } catch (...) {
        // A slot with half its names and the old checksum would be refused on a second try.
        selection.saveData.replace(SlotOffset(slot), kSlotBytes, slotBefore);
        throw;
    }
    platform::KeepPristineCopy(*selection.savePath, kMaxSaveReadBytes);
    platform::WriteWholeFile(*selection.savePath, selection.saveData);
}

}  // namespace rosterpen
