#pragma once

#include <QString>

#include "chartable/char_table.h"

namespace rosterpen {

/// The table file in a folder; an existing file whose name matches letter case aside wins.
QString TableFilePath(const QString& folder);

/// Saves the whole table (CR LF after every row) as the table file in the executable's folder,
/// whole or not at all; throws `Cannot create file ...`.
void SaveNameTable(const chartable::CharTable& table, const QString& executableFolder);

}  // namespace rosterpen
