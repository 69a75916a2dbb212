#pragma once

#include <QStringList>
#include <span>
#include <string_view>
#include <vector>

#include "glyphkiln/sheets/sheets.h"
#include "platform/session/folder_session.h"
#include "platform/session/planned_write.h"

namespace glyphkiln {

/// The files a sheet build writes in the game folder, declared in its session before it begins:
/// the sheets (written through a link only to a sheet file), the settings and the build's record
/// (never through a link).
struct SheetOutputs {
    platform::PlaceId sheetA;
    platform::PlaceId sheetB;
    platform::PlaceId settings;
    platform::PlaceId record;
};
SheetOutputs DeclareSheetOutputs(platform::FolderSession& session, platform::FolderId gameFolder);

/// Quantises both sheets in memory, then writes "a.bin" and "b.bin" into the game folder and,
/// after them, the files that belong with them (the settings that made them, the build's record);
/// all change together or not at all, as a job of its own. Gives the sheets' full paths.
QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside = {});

/// The files `ExportSheets` writes, in the order they change: the two sheets, then `alongside`.
std::vector<platform::FileContent> SheetFiles(const QuantizedSheets& sheets,
                                              const QString& gameFolder,
                                              std::span<const platform::FileContent> alongside);

/// ExportSheets of sheets quantised already.
QStringList ExportSheets(const QuantizedSheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside = {});

struct SheetDigests;

/// ExportSheets inside a job's session that declared the outputs: the sheets, with the settings
/// and the record where they are not empty; `digests`, where given, are the sheets' as the record
/// names them, so that the session does not hash the sheets again.
QStringList ExportSheets(const QuantizedSheets& sheets, platform::FolderSession& session,
                         const SheetOutputs& outputs, std::string_view settings,
                         std::string_view record, const SheetDigests* digests = nullptr);

}  // namespace glyphkiln
