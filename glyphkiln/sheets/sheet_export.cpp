#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/game_path.h"
#include "platform/whole_file.h"

namespace glyphkiln {

namespace {
const QString kSheetAFile = QStringLiteral(".\\a.bin");
const QString kSheetBFile = QStringLiteral(".\\b.bin");
}  // namespace

void ExportSheets(const Sheets& sheets, const QString& gameFolder) {
    // Both sheets are quantised before either file is touched.
    const std::string sheetA = QuantizeSheet(sheets.a);
    const std::string sheetB = QuantizeSheet(sheets.b);
    platform::WriteWholeFile(platform::ResolveGamePath(gameFolder, kSheetAFile), sheetA);
    platform::WriteWholeFile(platform::ResolveGamePath(gameFolder, kSheetBFile), sheetB);
}

}  // namespace glyphkiln
