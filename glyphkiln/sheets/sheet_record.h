#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "gamefolder/game_path.h"

namespace glyphkiln {

/// The build's record beside the sheets: which table they were drawn from and what was written.
using gamefolder::kSheetRecordFile;

/// The SHA-256 digests, in hex, of a build's table and of the two sheet files as written.
struct SheetDigests {
    std::string table;
    std::string sheetA;
    std::string sheetB;
};
SheetDigests DigestsOf(std::string_view table, std::string_view sheetA, std::string_view sheetB);

/// The record's text: the digests of the table's bytes and of the two sheet files as written.
std::string SheetRecordText(const SheetDigests& digests);

/// Where the game folder's record stands.
QString SheetRecordPath(const QString& gameFolder);

/// None when the game folder's "a.bin" and "b.bin" are the ones its last build wrote from the
/// "ffff.tbl" it holds now, by the record's digests; otherwise a warning that says why they may
/// not show the table and names the remedy. Without a record (sheets from elsewhere) only a table
/// newer than a sheet is warned of. None as well when a file cannot be read: the caller's own read
/// reports it.
std::optional<QString> StaleSheetsWarning(const QString& gameFolder);

}  // namespace glyphkiln
