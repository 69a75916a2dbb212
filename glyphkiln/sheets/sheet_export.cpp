#include "glyphkiln/sheets/sheet_export.h"

#include <vector>

#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheet_record.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/full_path.h"
#include "platform/write_together.h"

namespace glyphkiln {

QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder,
                         std::optional<std::string_view> tableText, std::string_view settingsText) {
    // Both sheets are quantised before either file is touched.
    return ExportSheets(QuantizeSheets(sheets), gameFolder, tableText, settingsText);
}

QStringList ExportSheets(const QuantizedSheets& sheets, const QString& gameFolder,
                         std::optional<std::string_view> tableText, std::string_view settingsText) {
    const QString pathA = gamefolder::GamePath(gameFolder, gamefolder::kSheetAFile);
    const QString pathB = gamefolder::GamePath(gameFolder, gamefolder::kSheetBFile);
    // The two sheets change as a pair, with the settings that made them and the record, replaced
    // last: a failure at any point leaves the old ones, and a kill before the record leaves one
    // that does not match.
    std::vector<platform::FileContent> files{{pathA, sheets.A()}, {pathB, sheets.B()}};
    if (!settingsText.empty()) files.push_back({SettingsPath(gameFolder), settingsText});
    std::string record;
    if (tableText) {
        record = SheetRecordText(*tableText, sheets.A(), sheets.B());
        files.push_back(
            {gamefolder::ResolveGamePath(gameFolder, QString::fromLatin1(kSheetRecordFile)),
             record});
    }
    platform::WriteWholeFiles(files);
    return {platform::FullPath(pathA), platform::FullPath(pathB)};
}

}  // namespace glyphkiln
