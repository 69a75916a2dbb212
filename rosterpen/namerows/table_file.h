#pragma once

#include <QString>

namespace rosterpen {

/// The table file in a folder; an existing file whose name matches letter case aside wins.
QString TableFilePath(const QString& folder);

}  // namespace rosterpen
