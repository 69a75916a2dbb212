#pragma once

#include <QStringList>
#include <optional>
#include <string_view>

#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

/// Quantises both sheets in memory, then writes "a.bin" and "b.bin" into the game folder, with
/// them, where `settingsText` is not empty, the settings file that names how they were made, and
/// after them, given the bytes of the table they were drawn from, the build's record
/// (`kSheetRecordFile`); all change together or not at all. Gives the sheets' full paths.
QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder,
                         std::optional<std::string_view> tableText = std::nullopt,
                         std::string_view settingsText = {});

/// ExportSheets of sheets quantised already.
QStringList ExportSheets(const QuantizedSheets& sheets, const QString& gameFolder,
                         std::optional<std::string_view> tableText = std::nullopt,
                         std::string_view settingsText = {});

}  // namespace glyphkiln
