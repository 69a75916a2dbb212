#include "rosterpen/namechange/name_change.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <limits>
#include <utility>

#include "chartable/name_area.h"
#include "chartable/table_text_check.h"
#include "gamefolder/game_path.h"
#include "history/history_keeper.h"
#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"
#include "platform/session/folder_session.h"
#include "platform/session/planned_write.h"
#include "platform/session/whole_file.h"
#include "rosterpen/namechange/name_change_texts.h"
#include "rosterpen/namerows/live_codes.h"
#include "rosterpen/namerows/name_rows.h"
#include "rosterpen/namerows/table_file.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace rosterpen {

namespace {

// The folder under the game folder that the game loads its saves from.
constexpr char kGameSaveFolder[] = "save";

// The system's own folders, where a program lives when it is installed: no game folder is one.
constexpr const char* kSystemFolders[] = {"/usr",   "/bin",    "/sbin", "/lib", "/lib32",
                                          "/lib64", "/libx32", "/etc",  "/boot"};

bool IsSystemFolder(const QString& folder) {
    const QString path = QFileInfo(folder).canonicalFilePath();
    if (path == u"/") return true;
    return std::ranges::any_of(kSystemFolders, [&](const char* system) {
        const QString root = QString::fromLatin1(system);
        return path == root || path.startsWith(root + u'/');
    });
}

// The window saves the table beside the program, where glyphkiln reads it only when the program's
// folder is the game folder: an installed program started by its bare name would save it beside
// itself in /usr/bin, or fail there. Refused before anything is read or written, with the way to
// start it in the game folder.
void CheckProgramFolderIsAGameFolder(const QString& tableFolder) {
    QString reason;
    if (IsSystemFolder(tableFolder))
        reason = NameChangeTexts::tr("it is a folder of the system");
    else if (const QFileInfo table(TableFilePath(tableFolder));
             !table.exists() && !table.isSymLink())
        reason = NameChangeTexts::tr("it holds no \"ffff.tbl\"");
    else if (!QFileInfo(tableFolder).isWritable())
        reason = NameChangeTexts::tr("rosterpen cannot write in it");
    if (reason.isEmpty()) return;
    throw platform::Error(
        NameChangeTexts::tr(
            "rosterpen saves the table beside itself, in \"%1\", which is no game folder: %2. "
            "Start it in the game folder with \"run-in-game-folder rosterpen GAME_FOLDER\" (or "
            "through a link to it in the game folder), so that the table goes where glyphkiln "
            "reads it. Nothing was changed")
            .arg(platform::FullPath(tableFolder), reason));
}

void CheckSaveChosen(const Selection& selection) {
    if (selection.savePath) return;
    throw platform::Error(NameChangeTexts::tr(
        "No save file was chosen, so none was written. Choose one with \"选择纪录\" "
        "first"));
}

// An empty name keeps the slot's name. Its characters are given rows again like the new ones; a
// name with the game's Latin letters has no rows to give and stays in its field as it is, its
// codes kept in use with the slot's (see `CodesInUse`).
NameTexts KeepingDecodedNames(const NameTexts& names, const DecodedNames& decoded) {
    NameTexts kept = names;
    for (std::size_t k = 0; k < kept.size(); ++k)
        if (kept[k].empty() && decoded[k] && NameTextFits(*decoded[k])) kept[k] = *decoded[k];
    return kept;
}

// The codes in use while the change runs: every saved game in the kept folders and every slot of
// the save, the changed slot's current names included. The table is saved before the save, so it
// only gains rows: a job killed between the two leaves a save that still shows the names it held.
// The rows the old names free serve the next change.
LiveCodes CodesInUse(const Selection& selection, const QStringList& keptFolders) {
    LiveCodes codes;
    for (const QString& folder : keptFolders) codes.merge(FolderCodes(folder, *selection.savePath));
    AddSaveCodes(codes, selection.saveData);
    return codes;
}

// The files a change writes, in a session that opened the save's folder and the table's.
struct ChangeFiles {
    platform::PlaceId table;
    platform::PlaceId save;
    platform::FolderId tableFolder;  // whose history records the change
};

platform::FileKind TableKind() {
    platform::FileKind kind;
    kind.what = NameChangeTexts::tr("a character table");
    kind.headBytes = chartable::kMaxTableBytes;
    kind.accepts = [](std::int64_t size, std::string_view text) {
        return size <= chartable::kMaxTableBytes && !chartable::FindTableTextFault(text);
    };
    return kind;
}

platform::FileKind SaveKind() {
    platform::FileKind kind;
    kind.what = NameChangeTexts::tr("a game save of %1 bytes").arg(kSaveFileBytes);
    kind.accepts = [](std::int64_t size, std::string_view) {
        return size == std::int64_t(kSaveFileBytes);
    };
    return kind;
}

// Opens the save's folder and the table's in the session, declares both files and begins: the
// folders are locked and what a stopped job left in them is finished or undone.
ChangeFiles BeginChange(platform::FolderSession& session, const QString& savePath,
                        const QString& tableFolder, platform::Prompts* prompts) {
    const QFileInfo save(savePath);
    const platform::FolderId saveFolder = session.Open(save.path(), platform::FolderUse::Game);
    const platform::FolderId tables = session.Open(tableFolder, platform::FolderUse::Game);
    const ChangeFiles files{
        session.Output(tables, QString::fromLatin1(gamefolder::kTableFile), TableKind()),
        session.Output(saveFolder, save.fileName(), SaveKind()), tables};
    session.Begin(prompts);
    return files;
}

// Another job may have changed the table or the save since they were read into the selection:
// writing the selection's would undo that job's names.
// The save as the session reads it, through the folder it locked: a save read by its path while
// another user swapped a folder on the way must not be what is written back.
bool SameSaveInSession(const platform::FolderSession& session, platform::PlaceId save,
                       const SaveData& saveData) {
    return session.Exists(save) &&
           session.ReadOutput(save, std::int64_t(kSaveFileBytes)) == saveData;
}

void CheckSelectionIsCurrent(const Selection& selection, const platform::FolderSession& session,
                             platform::PlaceId save) {
    chartable::CharTable table;
    table.LoadFromFile(selection.tablePath);
    if (table.Rows() == selection.table.Rows() &&
        ReadSaveFile(*selection.savePath) == selection.saveData &&
        SameSaveInSession(session, save, selection.saveData))
        return;
    throw platform::Error(
        NameChangeTexts::tr(
            "The table \"%1\" or the save file \"%2\" was changed by another job since the "
            "save was selected. Nothing was changed: select the save again")
            .arg(platform::FullPath(selection.tablePath), platform::FullPath(*selection.savePath)));
}

// What a change computes before it writes anything.
struct NameChangePlan {
    chartable::CharTable table;
    SaveData saveData;
    NameCodes codes;
    QStringList keptFolders;
    QString tablePath;
};

// Every check and computation of the change; writes nothing.
NameChangePlan PlanNameChange(const Selection& selection, int slot, const NameTexts& names,
                              const QString& tableFolder, const QStringList& keepSaves) {
    CheckHoldsSavedGame(selection, slot);
    const QString& savePath = *selection.savePath;
    NameChangePlan plan;
    plan.keptFolders =
        KeptSaveFolders(savePath, QFileInfo(selection.tablePath).absolutePath(), keepSaves);
    const NameTexts kept =
        KeepingDecodedNames(names, DecodeSlotNames(selection.saveData, selection.table, slot));

    plan.table = selection.table;
    plan.codes = AssignNameRows(plan.table, kept, CodesInUse(selection, plan.keptFolders));
    plan.saveData = selection.saveData;
    for (int k = 0; k < kCharacterCount; ++k)
        WriteNameField(plan.saveData, slot, k, plan.codes[std::size_t(k)]);
    SlotChecksum(plan.saveData, slot);

    plan.tablePath = TableFilePath(tableFolder);
    return plan;
}

// The change itself, inside the session that holds the folders it writes into.
QStringList ApplyNamesUnderLock(platform::FolderSession& session, const ChangeFiles& files,
                                Selection& selection, int slot, const NameTexts& names,
                                const QString& tableFolder, const QStringList& keepSaves) {
    NameChangePlan plan = PlanNameChange(selection, slot, names, tableFolder, keepSaves);
    session.CheckWritable(files.table);
    session.CheckWritable(files.save);
    session.KeepPristineCopy(files.save, std::int64_t(kSaveFileBytes),
                             platform::BackupLength::SameAsFile);
    if (session.Exists(files.table))
        session.KeepPristineCopy(files.table, chartable::kMaxTableBytes,
                                 platform::BackupLength::Any);
    // The table and the save change together: a failure leaves both as they were, and a job
    // killed between them is finished by the next.
    const std::string tableText = plan.table.SaveToText();
    const std::array<platform::NewContent, 2> written{
        {{files.table, tableText}, {files.save, plan.saveData}}};
    session.Replace(written);
    selection.table = std::move(plan.table);
    selection.saveData = std::move(plan.saveData);
    return plan.keptFolders;
}

RenamePreview::Row RowOf(const chartable::CharTable& before, const chartable::CharTable& after,
                         int index) {
    return {index, before.RowName(index), before.RowValue(index), after.RowValue(index)};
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
    if (const std::optional<QString> path = prompts.ChooseOpenFile(platform::SaveFileFilters())) {
        {
            // What a stopped job left in the save's folder is finished first, and said.
            platform::FolderSession session;
            session.Open(QFileInfo(*path).path(), platform::FolderUse::Game);
            session.Begin(prompts);
        }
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

QStringList KeptSaveFolders(const QString& savePath, const QString& gameFolder,
                            const QStringList& keepSaves) {
    QStringList folders{QFileInfo(savePath).absolutePath()};
    // The game loads its saves from there, whichever save the user renames.
    const QString gameSaves =
        gamefolder::ResolveGamePath(gameFolder, QString::fromLatin1(kGameSaveFolder));
    if (QFileInfo(gameSaves).isDir()) folders << gameSaves;
    folders << keepSaves;
    QStringList kept;
    QStringList seen;  // by canonical path, so one folder named two ways counts once
    for (const QString& folder : folders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && seen.contains(canonical)) continue;
        if (!canonical.isEmpty()) seen << canonical;
        kept << platform::FullPath(folder);
    }
    return kept;
}

bool KeptOutsideGameFolder(const QStringList& keptFolders, const QString& gameFolder) {
    // By canonical path, so that a link to the game folder or a folder named two ways is inside.
    const auto canonical = [](const QString& folder) {
        const QString path = QFileInfo(folder).canonicalFilePath();
        return path.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : path;
    };
    const QString game = canonical(gameFolder);
    const QString inside = game.endsWith(u'/') ? game : game + u'/';
    return std::any_of(keptFolders.begin(), keptFolders.end(), [&](const QString& folder) {
        const QString path = canonical(folder);
        return path != game && !path.startsWith(inside);
    });
}

QStringList ApplyNames(Selection& selection, int slot, const NameTexts& names,
                       const QString& tableFolder, const QStringList& keepSaves,
                       platform::Prompts* prompts) {
    CheckSlotNumber(slot);
    CheckNameTexts(names);
    CheckProgramFolderIsAGameFolder(tableFolder);
    CheckSaveChosen(selection);
    platform::FolderSession session;
    const ChangeFiles files = BeginChange(session, *selection.savePath, tableFolder, prompts);
    const history::HistoryKeeper history(session, files.tableFolder,
                                         {QStringLiteral("rosterpen"), QStringLiteral("更改名字")});
    CheckSelectionIsCurrent(selection, session, files.save);
    return ApplyNamesUnderLock(session, files, selection, slot, names, tableFolder, keepSaves);
}

QStringList ChangedFolders(const QString& savePath, const QString& tableFolder) {
    return {QFileInfo(savePath).absolutePath(), QFileInfo(tableFolder).absoluteFilePath()};
}

RenamePreview PreviewRename(const QString& gameFolder, const QString& savePath, int slot,
                            const NameTexts& names, const QStringList& keepSaves) {
    CheckSlotNumber(slot);
    CheckNameTexts(names);
    const Selection selection = LoadSelection(gameFolder, savePath);
    NameChangePlan plan = PlanNameChange(selection, slot, names, gameFolder, keepSaves);

    RenamePreview preview;
    preview.before = DecodeSlotNames(selection.saveData, selection.table, slot);
    preview.after = DecodeSlotNames(plan.saveData, plan.table, slot);
    preview.keptFolders = plan.keptFolders;
    // The codes that still need their rows once the change is made: the new names, the slot's
    // other saves' and every kept folder's.
    LiveCodes stillUsed;
    for (const QString& folder : plan.keptFolders) stillUsed.merge(FolderCodes(folder, savePath));
    AddSaveCodes(stillUsed, plan.saveData);
    LiveCodes newCodes;
    for (const std::string& codes : plan.codes) AddFieldCodes(newCodes, codes);
    LiveCodes oldCodes;
    for (int k = 0; k < kCharacterCount; ++k)
        AddFieldCodes(oldCodes, FieldCodes(selection.saveData, slot, k));
    for (int i = chartable::kNameAreaFirstRow; i < plan.table.Count(); ++i) {
        const std::string code =
            QByteArray::fromHex(QByteArray::fromStdString(selection.table.RowName(i)))
                .toStdString();
        if (selection.table.RowValue(i) != plan.table.RowValue(i))
            preview.given.push_back(RowOf(selection.table, plan.table, i));
        else if (newCodes.contains(code))
            preview.kept.push_back(RowOf(selection.table, plan.table, i));
        else if (oldCodes.contains(code) && !stillUsed.contains(code))
            preview.freed.push_back(RowOf(selection.table, plan.table, i));
    }
    const std::string tableText = plan.table.SaveToText();
    const platform::FileContent files[] = {{plan.tablePath, tableText}, {savePath, plan.saveData}};
    preview.files = platform::PlanWholeFiles(files);
    return preview;
}

QStringList RenameInFolder(const QString& gameFolder, const QString& savePath, int slot,
                           const NameTexts& names, const QStringList& keepSaves,
                           platform::Prompts* prompts) {
    CheckSlotNumber(slot);
    CheckNameTexts(names);
    // The files are read under the lock, so a rename that ran meanwhile is seen.
    platform::FolderSession session;
    const ChangeFiles files = BeginChange(session, savePath, gameFolder, prompts);
    const history::HistoryKeeper history(session, files.tableFolder,
                                         {QStringLiteral("rosterpen"), QStringLiteral("rename")});
    Selection selection = LoadSelection(gameFolder, savePath);
    CheckSelectionIsCurrent(selection, session, files.save);
    return ApplyNamesUnderLock(session, files, selection, slot, names, gameFolder, keepSaves);
}

}  // namespace rosterpen
