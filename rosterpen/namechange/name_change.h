#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "chartable/char_table.h"
#include "platform/session/planned_write.h"
#include "rosterpen/saveslot/name_decoding.h"
#include "rosterpen/saveslot/name_text.h"
#include "rosterpen/saveslot/save_data.h"

namespace platform {
class Prompts;
}

namespace rosterpen {

/// What a selection holds until the next selection or a successful change.
struct Selection {
    chartable::CharTable table;
    QString tablePath;                // the file the table was read from
    std::optional<QString> savePath;  // none when the dialog was cancelled
    SaveData saveData;                // the chosen file's bytes; empty without one
};

/// Throws a `platform::Error` naming the slot when it is not one of the file's slots (1 to 15).
void CheckSlotNumber(int slot);

/// The bytes of a game save: refused before reading, with what was found, unless the path names
/// a regular file of exactly the game's save length.
SaveData ReadSaveFile(const QString& path);

/// Loads the table from the working folder, then asks for a save file (offering the game's saves,
/// "*.ff7", first, then every file) and loads it whole. The table's error stops it before the
/// dialog opens; a cancelled dialog gives no save.
Selection SelectSave(platform::Prompts& prompts, const QString& workFolder);

/// The selection of the save file at `savePath`, with the table from the working folder.
Selection LoadSelection(const QString& workFolder, const QString& savePath);

/// Whether the slot of the selected save holds a saved game: its checksum matches its bytes.
bool HoldsSavedGame(const Selection& selection, int slot);

/// Throws a `platform::Error` naming the slot and the save when the slot holds no saved game.
void CheckHoldsSavedGame(const Selection& selection, int slot);

/// The names that the slot of the selected save holds, read through the selection's table; throws
/// `CheckSlotNumber`'s error for a number that names no slot.
DecodedNames SlotNames(const Selection& selection, int slot);

/// The folders whose saves keep their names through a change of the save at `savePath` with the
/// table of `gameFolder`: the save's own folder, the game folder's save folder ("save", letter case
/// aside) where there is one, and each of `keepSaves`; each once, as full paths.
QStringList KeptSaveFolders(const QString& savePath, const QString& gameFolder,
                            const QStringList& keepSaves);

/// Whether a kept folder lies outside the game folder (neither it nor a folder inside it): saves
/// kept elsewhere than where the game loads them, so that saves in a folder not kept may use the
/// table too.
bool KeptOutsideGameFolder(const QStringList& keptFolders, const QString& gameFolder);

/// Applies the names to the slot, all or nothing (the window's change: `tableFolder` is the
/// program's folder, refused, naming run-in-game-folder, when it is a folder of the system, holds
/// no "ffff.tbl" or cannot be written in), holding the locks of the save's folder and of
/// `tableFolder` (a job that holds them stops it, naming that job). First every check: the table
/// and the save still hold what the selection read, the slot holds a saved game,
/// the names, the table rows (shared with every slot of every save in the folders of
/// `KeptSaveFolders`, with the folder the table was read from as the game folder; see
/// `AssignNameRows`), and that the copies, the table and the save can be written. Then the
/// pristine copies of the save and of the table (first change only), the table saved in
/// `tableFolder`, and the save written back; if the save cannot be written, the table is put back.
/// An empty name keeps the name the slot holds. Nothing outside the slot's name fields and checksum
/// changes. On success the selection holds what was written; on an error it is as it was. Gives
/// the folders whose saves kept their names; a folder that cannot be read stops it.
QStringList ApplyNames(Selection& selection, int slot, const NameTexts& names,
                       const QString& tableFolder, const QStringList& keepSaves = {},
                       platform::Prompts* prompts = nullptr);

/// The folders a change writes into: the save's and the table's.
QStringList ChangedFolders(const QString& savePath, const QString& tableFolder);

/// What a rename would change, for a dry run.
struct RenamePreview {
    DecodedNames before;  // the slot's names as it holds them
    DecodedNames after;   // and once renamed
    struct Row {
        int index = 0;
        std::string key;
        std::string oldValue;
        std::string newValue;
    };
    std::vector<Row> given;   // name rows whose value changes
    std::vector<Row> freed;   // rows the slot's names held that no save kept uses any more
    std::vector<Row> kept;    // rows the new names use as they stand
    QStringList keptFolders;  // the folders whose saves keep their names
    std::vector<platform::PlannedWrite> files;  // the table, then the save
};

/// Every check and computation of `RenameInFolder`, without its locks and writing nothing: what
/// the slot's names, the table's name rows and the two files would become.
RenamePreview PreviewRename(const QString& gameFolder, const QString& savePath, int slot,
                            const NameTexts& names, const QStringList& keepSaves = {});

/// The command line's rename: under the locks of the save's folder and of the game folder, loads
/// the table of the game folder and the save, then applies the names as `ApplyNames` does and
/// saves the table where it was read. Gives the folders whose saves kept their names.
QStringList RenameInFolder(const QString& gameFolder, const QString& savePath, int slot,
                           const NameTexts& names, const QStringList& keepSaves = {},
                           platform::Prompts* prompts = nullptr);

}  // namespace rosterpen
