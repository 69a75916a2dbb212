#pragma once

#include <QStringList>
#include <span>
#include <vector>

#include "glyphkiln/sheets/sheets.h"
#include "platform/write_together.h"

namespace glyphkiln {

/// Quantises both sheets in memory, then writes "a.bin" and "b.bin" into the game folder and,
/// after them, the files that belong with them (the settings that made them, the build's record);
/// all change together or not at all. Gives the sheets' full paths.
QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside = {});

/// The files `ExportSheets` writes, in the order they change: the two sheets, then `alongside`.
std::vector<platform::FileContent> SheetFiles(const QuantizedSheets& sheets,
                                              const QString& gameFolder,
                                              std::span<const platform::FileContent> alongside);

/// ExportSheets of sheets quantised already.
QStringList ExportSheets(const QuantizedSheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside = {});

}  // namespace glyphkiln
