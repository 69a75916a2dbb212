#pragma once

#include <QString>
#include <memory>

#include "glyphkiln/sheets/sheets.h"

namespace chartable {
class CharTable;
}

namespace platform {
class Prompts;
}

namespace glyphkiln {

class CachedTextPainter;

/// What a sheet build keeps from one build to the next: both sheets, the walk's state (the
/// current character is never reset) and the painter, whose cache of rasterised characters
/// outlives a build. The window, a command, the benchmark and the fuzzer each hold one.
class SheetBuilder {
public:
    /// A builder with its own cached text painter and two sheets of the game's size.
    SheetBuilder();
    /// A builder that draws with `painter`, which must outlive it, on these sheets.
    explicit SheetBuilder(TextPainter& painter, Sheets sheets = Sheets());
    ~SheetBuilder();
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    /// The build behind "写全部字" in the game folder (see the free `BuildSheets`).
    SheetBuildReport BuildSheets(const GlyphStyle& style, const QString& gameFolder,
                                 platform::Prompts& prompts);
    /// The drawing half of a build on a table in memory (see the free `DrawTable`).
    SheetBuildReport DrawTable(const chartable::CharTable& table, const QString& tablePath,
                               const GlyphStyle& style, platform::Prompts& prompts);

    /// Both sheets: cleared at start-up by the window, drawn by the builds.
    Sheets& SheetImages() { return sheets_; }
    const Sheets& SheetImages() const { return sheets_; }
    /// The walk's state kept across builds.
    const SheetBuildState& State() const { return state_; }
    /// The painter, which the preview shares so that it shows what the sheets will hold.
    TextPainter& Painter() { return painter_; }

private:
    std::unique_ptr<CachedTextPainter> ownPainter_;
    TextPainter& painter_;
    Sheets sheets_;
    SheetBuildState state_;
};

}  // namespace glyphkiln
