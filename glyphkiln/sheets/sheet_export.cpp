#include "glyphkiln/sheets/sheet_export.h"

#include <vector>

#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/full_path.h"

namespace glyphkiln {

QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside) {
    // Both sheets are quantised before either file is touched.
    return ExportSheets(QuantizeSheets(sheets), gameFolder, alongside);
}

QStringList ExportSheets(const QuantizedSheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside) {
    const QString pathA = gamefolder::GamePath(gameFolder, gamefolder::kSheetAFile);
    const QString pathB = gamefolder::GamePath(gameFolder, gamefolder::kSheetBFile);
    // The two sheets change as a pair, with what belongs with them replaced after them: a failure
    // at any point leaves the old ones, and a kill before the last leaves a record that does not
    // match.
    std::vector<platform::FileContent> files{{pathA, sheets.A()}, {pathB, sheets.B()}};
    files.insert(files.end(), alongside.begin(), alongside.end());
    platform::WriteWholeFiles(files);
    return {platform::FullPath(pathA), platform::FullPath(pathB)};
}

}  // namespace glyphkiln
