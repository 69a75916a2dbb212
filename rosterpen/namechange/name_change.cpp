#include "rosterpen/namechange/name_change.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <utility>

#include "chartable/table_text_check.h"
#include "platform/error.h"
#include "platform/folder_lock.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"
#include "platform/whole_file.h"
#include "rosterpen/namechange/name_change_texts.h"
#include "rosterpen/namerows/live_codes.h"
#include "rosterpen/namerows/name_rows.h"
#include "rosterpen/namerows/table_file.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace rosterpen {

namespace {

void CheckSaveChosen(const Selection& selection) {
    if (selection.savePath) return;
    throw platform::Error(NameChangeTexts::tr(
        "No save file was chosen, so none was written. Choose one with \"选择纪录\" "
        "first"));
}

// An empty name keeps the slot's name. Its characters are given rows again like the new ones.
NameTexts KeepingDecodedNames(const NameTexts& names, const DecodedNames& decoded) {
    NameTexts kept = names;
    for (std::size_t k = 0; k < kept.size(); ++k)
        if (kept[k].empty() && decoded[k]) kept[k] = *decoded[k];
    return kept;
}

// The codes that stay in use after the change: every saved game in the save's folder and every
// other slot of the save, and the fields of the slot that the change leaves as they are (a name
// that does not decode and was not given).
LiveCodes CodesInUse(const Selection& selection, int slot, const NameTexts& kept) {
    LiveCodes codes =
        FolderCodes(QFileInfo(*selection.savePath).absolutePath(), *selection.savePath);
    AddSaveCodes(codes, selection.saveData, slot);
    for (int k = 0; k < kCharacterCount; ++k)
        if (kept[std::size_t(k)].empty())
            AddFieldCodes(codes, FieldCodes(selection.saveData, slot, k));
    return codes;
}

// Saves the table, then writes the save; when the save cannot be written, the table file is put
// back as it was (or removed when there was none), so the two still belong together.
void WriteTableAndSave(const QString& tablePath, const std::string& tableText,
                       const QString& savePath, const SaveData& saveData) {
    const bool tableExisted = QFileInfo::exists(tablePath);
    const std::string oldTable = tableExisted
                                     ? platform::ReadWholeFile(tablePath, chartable::kMaxTableBytes)
                                     : std::string();
    platform::WriteWholeFile(tablePath, tableText);
    try {
        platform::WriteWholeFile(savePath, saveData);
    } catch (const platform::Error& saveError) {
        try {
            if (tableExisted)
                platform::WriteWholeFile(tablePath, oldTable);
            else
                QFile::remove(tablePath);
        } catch (const platform::Error& tableError) {
            throw platform::Error(
                NameChangeTexts::tr(
                    "%1. The table \"%2\" already holds the new rows and could not be put "
                    "back: %3")
                    .arg(saveError.Text(), platform::FullPath(tablePath), tableError.Text()));
        }
        throw platform::Error(
            NameChangeTexts::tr("%1. Nothing was changed: the table \"%2\" was put back as it was")
                .arg(saveError.Text(), platform::FullPath(tablePath)));
    }
}

// The folders a change writes into: the save's and the table's.
QStringList FoldersChanged(const QString& savePath, const QString& tableFolder) {
    return {QFileInfo(savePath).absolutePath(), QFileInfo(tableFolder).absoluteFilePath()};
}

// Another job may have changed the table or the save since they were read into the selection:
// writing the selection's would undo that job's names.
void CheckSelectionIsCurrent(const Selection& selection) {
    chartable::CharTable table;
    table.LoadFromFile(selection.tablePath);
    if (table.Rows() == selection.table.Rows() &&
        ReadSaveFile(*selection.savePath) == selection.saveData)
        return;
    throw platform::Error(
        NameChangeTexts::tr(
            "The table \"%1\" or the save file \"%2\" was changed by another job since the "
            "save was selected. Nothing was changed: select the save again")
            .arg(platform::FullPath(selection.tablePath), platform::FullPath(*selection.savePath)));
}

// The change itself; the caller holds the locks of the folders it writes into.
void ApplyNamesUnderLock(Selection& selection, int slot, const NameTexts& names,
                         const QString& tableFolder) {
    CheckHoldsSavedGame(selection, slot);
    const QString& savePath = *selection.savePath;
    const NameTexts kept =
        KeepingDecodedNames(names, DecodeSlotNames(selection.saveData, selection.table, slot));

    chartable::CharTable table = selection.table;
    const NameCodes codes = AssignNameRows(table, kept, CodesInUse(selection, slot, kept));
    SaveData saveData = selection.saveData;
    for (int k = 0; k < kCharacterCount; ++k)
        WriteNameField(saveData, slot, k, codes[std::size_t(k)]);
    SlotChecksum(saveData, slot);

    const QString tablePath = TableFilePath(tableFolder);
    platform::CheckReplaceable(tablePath);
    platform::CheckReplaceable(savePath);
    platform::KeepPristineCopy(savePath, std::int64_t(kSaveFileBytes),
                               platform::BackupLength::SameAsFile);
    if (QFileInfo::exists(tablePath))
        platform::KeepPristineCopy(tablePath, chartable::kMaxTableBytes,
                                   platform::BackupLength::Any);
    WriteTableAndSave(tablePath, table.SaveToText(), savePath, saveData);
    selection.table = std::move(table);
    selection.saveData = std::move(saveData);
}

}  // namespace

void CheckSlotNumber(int slot) {
    if (IsSlotNumber(slot)) return;
    throw platform::Error(
        NameChangeTexts::tr("There is no save slot %1: the slots are numbered 1 to %2")
            .arg(slot)
            .arg(kSlotCount));
}

SaveData ReadSaveFile(const QString& path) {
    // A FIFO, a device or a folder is refused by the check, which names what stands there.
    platform::CheckRegularFile(path, std::numeric_limits<std::int64_t>::max());
    const QFileInfo info(path);
    if (info.exists() && info.size() != qint64(kSaveFileBytes)) {
        throw platform::Error(
            NameChangeTexts::tr("\"%1\" is not a game save: it holds %2 bytes, and a game "
                                "save holds exactly %3 (a header of %4 and %5 slots of %6)")
                .arg(platform::FullPath(path))
                .arg(info.size())
                .arg(kSaveFileBytes)
                .arg(kSaveHeaderBytes)
                .arg(kSlotCount)
                .arg(kSlotBytes));
    }
    SaveData saveData = platform::ReadWholeFile(path, std::int64_t(kSaveFileBytes));
    if (saveData.size() != kSaveFileBytes) {
        throw platform::Error(
            NameChangeTexts::tr("\"%1\" is not a game save: it changed while it was read")
                .arg(platform::FullPath(path)));
    }
    return saveData;
}

Selection SelectSave(platform::Prompts& prompts, const QString& workFolder) {
    Selection selection;
    selection.tablePath = TableFilePath(workFolder);
    selection.table.LoadFromFile(selection.tablePath);
    if (const std::optional<QString> path = prompts.ChooseOpenFile()) {
        selection.saveData = ReadSaveFile(*path);
        selection.savePath = *path;
    }
    return selection;
}

Selection LoadSelection(const QString& workFolder, const QString& savePath) {
    Selection selection;
    selection.tablePath = TableFilePath(workFolder);
    selection.table.LoadFromFile(selection.tablePath);
    selection.saveData = ReadSaveFile(savePath);
    selection.savePath = savePath;
    return selection;
}

bool HoldsSavedGame(const Selection& selection, int slot) {
    return selection.savePath && SlotChecksumMatches(selection.saveData, slot);
}

void CheckHoldsSavedGame(const Selection& selection, int slot) {
    CheckSaveChosen(selection);
    if (HoldsSavedGame(selection, slot)) return;
    throw platform::Error(
        NameChangeTexts::tr("Slot %1 of the save file \"%2\" holds no saved game: its "
                            "checksum does not match its contents")
            .arg(slot)
            .arg(platform::FullPath(*selection.savePath)));
}

DecodedNames SlotNames(const Selection& selection, int slot) {
    CheckSlotNumber(slot);
    return DecodeSlotNames(selection.saveData, selection.table, slot);
}

void ApplyNames(Selection& selection, int slot, const NameTexts& names,
                const QString& tableFolder) {
    CheckSlotNumber(slot);
    CheckNameTexts(names);
    CheckSaveChosen(selection);
    const platform::FolderLock lock(FoldersChanged(*selection.savePath, tableFolder));
    CheckSelectionIsCurrent(selection);
    ApplyNamesUnderLock(selection, slot, names, tableFolder);
}

void RenameInFolder(const QString& gameFolder, const QString& savePath, int slot,
                    const NameTexts& names) {
    CheckSlotNumber(slot);
    CheckNameTexts(names);
    // The files are read under the lock, so a rename that ran meanwhile is seen.
    const platform::FolderLock lock(FoldersChanged(savePath, gameFolder));
    Selection selection = LoadSelection(gameFolder, savePath);
    ApplyNamesUnderLock(selection, slot, names, gameFolder);
}

}  // namespace rosterpen
