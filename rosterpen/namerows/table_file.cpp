#include "rosterpen/namerows/table_file.h"

#include "gamefolder/game_path.h"

namespace rosterpen {

QString TableFilePath(const QString& folder) {
    return gamefolder::GamePath(folder, gamefolder::kTableFile);
}

void SaveNameTable(const chartable::CharTable& table, const QString& executableFolder) {
    table.SaveToFile(TableFilePath(executableFolder));
}

}  // namespace rosterpen
