#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/char_drawing.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/missing_glyphs.h"
#include "glyphkiln/sheets/placed_char.h"
#include "glyphkiln/sheets/sheet_export.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/text_painter.h"
#include "platform/session/planned_write.h"

namespace chartable {
class CharTable;
}

namespace platform {
class Prompts;
}

namespace glyphkiln {

class CachedTextPainter;

/// What a sheet build did.
struct SheetBuildReport {
    int codesDrawn = 0;                       // codes placed in a cell of either sheet
    int keysMissing = 0;                      // codes reported as missing from the table
    std::vector<MissingGlyph> missingGlyphs;  // table characters their font lacks
    std::vector<OutsideInk> outsideInk;       // drawn codes whose glyph or shadow leaves the cell
    QStringList filesWritten;                 // "a.bin" and "b.bin", full paths
    std::vector<platform::PlannedWrite> filesPlanned;  // a dry run's: every file it would write
};

/// What a sheet build keeps from one build to the next: both sheets, the walk's state (the
/// current character is never reset) and the painter, whose cache of rasterised characters
/// outlives a build. The window, a command, the benchmark and the fuzzer each hold one.
class SheetBuilder {
public:
    /// A builder with its own cached text painter and two sheets of the game's size.
    SheetBuilder();
    /// A builder that draws with `painter`, which must outlive it, on these sheets.
    explicit SheetBuilder(TextPainter& painter, Sheets sheets = Sheets());
    /// Marks a builder whose sheets are only written, as a command's: it keeps no sheet images
    /// (SheetImages() gives null ones) and draws each sheet strip by strip as it writes them
    /// (DrawSheetsInStrips), byte for byte as the sheets of any other builder. Its painter must
    /// keep coverage (as a CachedTextPainter does): InkBox at coverage 1 gives the box of every
    /// pixel its TextOut changes, and Coverage the mask TextOut blends.
    struct WriteOnly {};
    SheetBuilder(TextPainter& painter, WriteOnly);
    ~SheetBuilder();
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    /// The sheet build behind "写全部字": messages, table load from the game folder, clear, walk,
    /// export of "a.bin" and "b.bin", end message, then a message naming the characters the fonts
    /// lack when there are any. Returns normally only when the export succeeded.
    SheetBuildReport BuildSheets(const GlyphStyle& style, const QString& gameFolder,
                                 platform::Prompts& prompts);
    /// The sheet build as `BuildSheets` runs it, every check and all the drawing, without taking
    /// the folder's lock or writing anything: the report names the files it would write.
    SheetBuildReport PlanSheets(const GlyphStyle& style, const QString& gameFolder,
                                platform::Prompts& prompts);
    /// BuildSheets inside a job's session, begun with the sheets' outputs declared.
    SheetBuildReport BuildSheets(const GlyphStyle& style, platform::FolderSession& session,
                                 platform::FolderId gameFolder, const SheetOutputs& outputs,
                                 platform::Prompts& prompts);
    /// The drawing half of the build, on a table in memory: refuses a table whose last row holds
    /// no key the walk produces (naming `tablePath`), lets the painter prepare the table's
    /// characters, clears both sheets, draws every code from C000 to the last row's key and finds
    /// the characters their font lacks. A write-only builder places the characters instead, to
    /// draw them when BuildSheets writes the sheets.
    SheetBuildReport DrawTable(const chartable::CharTable& table, const QString& tablePath,
                               const GlyphStyle& style, platform::Prompts& prompts);
    /// Paints both sheets in the background colour, as the window does at start-up.
    void Clear();

    /// Both sheets, as the last build or clearing left them.
    const Sheets& SheetImages() const { return sheets_; }
    /// The walk's state kept across builds.
    const SheetBuildState& State() const { return state_; }
    /// The painter, which the preview shares so that it shows what the sheets will hold.
    TextPainter& Painter() { return painter_; }

private:
    // Where a build writes: its session and the outputs it declared; none for a plan.
    struct Written {
        platform::FolderSession* session;
        platform::FolderId game;
        const SheetOutputs* outputs;
    };
    SheetBuildReport Build(const GlyphStyle& style, const QString& gameFolder,
                           platform::Prompts& prompts, const Written* written);
    void WalkCodes(const chartable::CharTable& table, const TableDrawings& drawings,
                   const GlyphStyle& style, platform::Prompts& prompts, SheetBuildReport& report);

    std::unique_ptr<CachedTextPainter> ownPainter_;
    TextPainter& painter_;
    Sheets sheets_;
    SheetBuildState state_;
    bool writeOnly_ = false;
    std::vector<PlacedChar> placed_;  // a write-only builder's characters, in code order
};

}  // namespace glyphkiln
