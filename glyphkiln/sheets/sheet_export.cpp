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

std::vector<platform::FileContent> SheetFiles(const QuantizedSheets& sheets,
                                              const QString& gameFolder,
                                              std::span<const platform::FileContent> alongside) {
    // The two sheets change as a pair, with what belongs with them replaced after them: a failure
    // at any point leaves the old ones, and a kill before the last leaves a record that does not
    // match.
    std::vector<platform::FileContent> files{
        {gamefolder::GamePath(gameFolder, gamefolder::kSheetAFile), sheets.A()},
        {gamefolder::GamePath(gameFolder, gamefolder::kSheetBFile), sheets.B()}};
    files.insert(files.end(), alongside.begin(), alongside.end());
    return files;
}

QStringList ExportSheets(const QuantizedSheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside) {
    const std::vector<platform::FileContent> files = SheetFiles(sheets, gameFolder, alongside);
    platform::WriteWholeFiles(files);
    return {platform::FullPath(files[0].path), platform::FullPath(files[1].path)};
}

}  // namespace glyphkiln
