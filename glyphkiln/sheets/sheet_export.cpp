#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/game_path.h"
#include "platform/whole_file.h"

namespace glyphkiln {

QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder) {
    // Both sheets are quantised before either file is touched.
    const std::string quantisedA = QuantizeSheet(sheets.a);
    const std::string quantisedB = QuantizeSheet(sheets.b);
    const QString pathA = platform::GamePath(gameFolder, platform::kSheetAFile);
    const QString pathB = platform::GamePath(gameFolder, platform::kSheetBFile);
    platform::WriteWholeFile(pathA, quantisedA);
    platform::WriteWholeFile(pathB, quantisedB);
    return {platform::FullPath(pathA), platform::FullPath(pathB)};
}

}  // namespace glyphkiln
