#include "rosterpen/namerows/table_file.h"

#include "platform/game_path.h"

namespace rosterpen {

QString TableFilePath(const QString& folder) {
    return platform::GamePath(folder, platform::kTableFile);
}

void SaveNameTable(const chartable::CharTable& table, const QString& executableFolder) {
    table.SaveToFile(TableFilePath(executableFolder));
}

}  // namespace rosterpen
