/*
 * Leaves the letter-case matching to the path lookup that it calls.
 */
#include "rosterpen/namerows/table_file.h"

#include "gamefolder/game_path.h"

namespace rosterpen {

QString TableFilePath(const QString& folder) {
    return gamefolder::GamePath(folder, gamefolder::kTableFile);
}

}  // namespace rosterpen
