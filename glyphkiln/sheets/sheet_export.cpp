#include <vector>

#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/game_path.h"
#include "platform/whole_file.h"

namespace glyphkiln {

QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder,
                         std::string_view settingsText) {
    // Both sheets are quantised before either file is touched.
    const std::string quantisedA = QuantizeSheet(sheets.a);
    const std::string quantisedB = QuantizeSheet(sheets.b);
    const QString pathA = platform::GamePath(gameFolder, platform::kSheetAFile);
    const QString pathB = platform::GamePath(gameFolder, platform::kSheetBFile);
    // The two sheets change as a pair, with the settings that made them: a failure at any point
    // leaves the old ones.
    std::vector<platform::FileContent> files{{pathA, quantisedA}, {pathB, quantisedB}};
    if (!settingsText.empty()) files.push_back({SettingsPath(gameFolder), settingsText});
    platform::WriteWholeFiles(files);
    return {platform::FullPath(pathA), platform::FullPath(pathB)};
}

}  // namespace glyphkiln
