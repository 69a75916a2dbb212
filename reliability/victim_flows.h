#pragma once

#include <QString>
#include <string>

#include "chartable/char_table.h"

// The whole-file writes that the killed-writer test interrupts. The helper process repeats them;
// the test runs each version once in a folder of its own to learn the bytes it leaves.
namespace reliability {

/// Two versions of every written file alternate, so a file is either whole or a mix of the two.
inline constexpr int kVersions = 2;

/// The save slot whose names the name changes write.
inline constexpr int kChangedSlot = 1;

/// A save of `bytes` pattern bytes (see `Pattern`) whose changed slot, when it holds it whole,
/// holds its checksum as a slot the game saved does.
std::string GameSave(std::size_t bytes, int seed);

/// Exports sheets of the given version as "a.bin" and "b.bin" into the folder.
void ExportVersion(const QString& gameFolder, int version);

/// A name change below one root folder: game/ffff.tbl is read, exe/ffff.tbl is saved, and the
/// save saves/save00.ff7 is written back from the bytes of pristine.ff7, which nothing writes.
class NameChange {
public:
    explicit NameChange(const QString& root);

    /// Creates the table of `tableRows` rows and a save of `saveBytes` bytes (none for 0), as the
    /// pristine copy, as the save to change and as its ".bak" copy.
    void CreateFiles(int tableRows, std::size_t saveBytes) const;
    /// Loads the table into memory.
    void Load();
    /// The name rows of the version's names and the table saved beside the executable. Each starts
    /// from the table loaded, so each leaves the same table whatever ran before.
    void SaveTableVersion(int version);
    /// A whole change of the version's names over the save as it stands: the table is saved, then
    /// the save is written back. Every name is given, so each version leaves the same files
    /// whatever ran before.
    void ChangeNamesVersion(int version);

    const QString game;
    const QString exe;
    const QString pristine;
    const QString save;

private:
    chartable::CharTable table_;
};

}  // namespace reliability
