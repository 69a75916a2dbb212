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
    // The two sheets change as a pair: a failure at any point leaves both old ones.
    platform::WriteWholeFiles(std::array{platform::FileContent{pathA, quantisedA},
                                         platform::FileContent{pathB, quantisedB}});
    return {platform::FullPath(pathA), platform::FullPath(pathB)};
}

}  // namespace glyphkiln
