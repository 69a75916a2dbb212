#pragma once

#include <QString>
#include <string_view>

#include "rosterpen/namerows/name_rows.h"

namespace rosterpen {

/// Adds the two-byte codes of a name field (see `FieldCodes`), cut as `FieldCharacters` cuts them:
/// the game's Latin letters name no row.
void AddFieldCodes(LiveCodes& codes, std::string_view fieldCodes);

/// Adds the codes of every name field of every slot that holds a saved game (its checksum
/// matches), `exceptSlot` aside (0 for none).
void AddSaveCodes(LiveCodes& codes, std::string_view saveData, int exceptSlot = 0);

/// The codes of every game save in the folder (each regular file of exactly the game's save
/// length, temporary files of our writes aside), the file `exceptFile` aside: the saves and their
/// copies that the same table serves. Throws naming the folder when it is not a folder that can be
/// read, and the read error of such a file that cannot be read.
LiveCodes FolderCodes(const QString& folder, const QString& exceptFile);

}  // namespace rosterpen
