#include "rosterpen/namerows/table_file.h"

#include "platform/game_path.h"

namespace rosterpen {

QString TableFilePath(const QString& folder) {
    return platform::GamePath(folder, platform::kTableFile);
}

}  // namespace rosterpen
