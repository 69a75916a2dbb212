#include "glyphkiln/sheets/sheet_builder.h"

#include <utility>

#include "glyphkiln/sheets/cached_text_painter.h"

namespace glyphkiln {

SheetBuilder::SheetBuilder()
    : ownPainter_(std::make_unique<CachedTextPainter>()), painter_(*ownPainter_) {}

SheetBuilder::SheetBuilder(TextPainter& painter, Sheets sheets)
    : painter_(painter), sheets_(std::move(sheets)) {}

SheetBuilder::~SheetBuilder() = default;

SheetBuildReport SheetBuilder::BuildSheets(const GlyphStyle& style, const QString& gameFolder,
                                           platform::Prompts& prompts) {
    return glyphkiln::BuildSheets(sheets_, state_, style, painter_, gameFolder, prompts);
}

SheetBuildReport SheetBuilder::DrawTable(const chartable::CharTable& table,
                                         const QString& tablePath, const GlyphStyle& style,
                                         platform::Prompts& prompts) {
    return glyphkiln::DrawTable(table, tablePath, sheets_, state_, style, painter_, prompts);
}

}  // namespace glyphkiln
