#pragma once

#include <QString>

namespace platform {

/// The path of a game file named the original platform's way ("data\menu\menu_us.lgp", "FF7.exe")
/// inside a folder. Each part is matched to an existing entry letter case aside (an exact match
/// wins); a part with no such entry is used as written.
QString ResolveGamePath(const QString& folder, const QString& gameName);

}  // namespace platform
