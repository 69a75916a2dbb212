#pragma once

#include <QFont>
#include <QImage>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glyphkiln/sheets/cell_fit.h"
#include "glyphkiln/sheets/missing_glyphs.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/special_chars.h"
#include "glyphkiln/sheets/text_painter.h"

namespace chartable {
class CharTable;
}

namespace platform {
class Prompts;
}

namespace glyphkiln {

inline constexpr QRgb kBackgroundColor = qRgb(0, 0, 255);
inline constexpr QRgb kShadowColor = qRgb(0, 0, 0);
inline constexpr QRgb kGlyphColor = qRgb(255, 255, 255);

/// SheetA and SheetB, the two glyph sheets (RGB, 256 x 4224), white when created.
struct Sheets {
    Sheets();
    /// Null sheets, which take their memory when ClearSheets first clears them: a build that
    /// draws once takes it after the rasterising, not on top of it.
    struct OnFirstClear {};
    explicit Sheets(OnFirstClear);
    QImage a;
    QImage b;
};

/// The drawing settings every run starts from.
inline constexpr ShadowMode kStartShadowMode = ShadowMode::D;
inline constexpr int kStartTopMargin = 0;
inline constexpr Variant kStartVariant = Variant::Plain;

/// What the build draws with: fonts, shadow, margin and the 晄/瞭 variant.
struct GlyphStyle {
    QFont glyphFont;        // height in pixels
    QFont punctuationFont;  // for the punctuation set; height in pixels
    ShadowMode shadowMode = kStartShadowMode;
    int topMargin = kStartTopMargin;  // 0..4 pixels
    Variant variant = kStartVariant;  // how the table's 窳 and 圉 are drawn
    QString youYuanFace;              // the installed face that stands for "幼圆"
};

/// The state kept across builds for the program's lifetime.
struct SheetBuildState {
    // GBK bytes. Never reset between builds: a build whose first key is missing from the table
    // draws the last character of the build before.
    std::string currentChar;
};

/// What DrawCurrentChar draws for a character: the font and the character to draw.
struct CharDrawing {
    QFont font;
    std::string character;  // GBK bytes
};

/// The drawing of a character: the 晄/瞭 variant applied, a long value cut to the characters that
/// can land in its cell, the punctuation font for punctuation.
CharDrawing ResolveCharDrawing(std::string character, const GlyphStyle& style);

/// What a sheet build did.
struct SheetBuildReport {
    int codesDrawn = 0;                       // codes placed in a cell of either sheet
    int keysMissing = 0;                      // codes reported as missing from the table
    std::vector<MissingGlyph> missingGlyphs;  // table characters their font lacks
    std::vector<OutsideInk> outsideInk;       // drawn codes whose glyph or shadow leaves the cell
    QStringList filesWritten;                 // "a.bin" and "b.bin", full paths
};

/// Paints every pixel of both sheets in the background colour; null sheets are made first.
void ClearSheets(Sheets& sheets);

/// Where the ink of `text` drawn in `font` with the style's margin and shadow lies against its
/// cell, from the painter's coverage at the pixels that change the sheet's palette index.
CellInk MeasureCellInk(TextPainter& painter, const QFont& font, const QString& text,
                       const GlyphStyle& style);

/// Resolves the walk's current character for the code `lead`/`trail` and draws it into the code's
/// cell, giving where its ink lies against the cell (measured before the canvas clips it or a
/// later cell covers it); a code without a cell (a skip slot, or below the sheets) draws nothing
/// and gives none.
std::optional<CellInk> DrawCurrentChar(Sheets& sheets, SheetBuildState& state,
                                       const GlyphStyle& style, TextPainter& painter, int lead,
                                       int trail);

/// Where a table's ink lies against the cells when drawn in `style`, found without drawing: the
/// build's walk and characters (as a first build, with no character drawn before), measured with
/// the painter's coverage.
struct CellInkScan {
    std::vector<OutsideInk> outside;  // the codes whose glyph or shadow leaves the cell
    // Every distinct character drawn in a cell, GBK bytes; those of the codes outside first.
    std::vector<std::string> characters;
};
CellInkScan ScanCellInk(const chartable::CharTable& table, const GlyphStyle& style,
                        TextPainter& painter);

/// Which ink a fit asks about.
enum class InkPart { Glyph, Shadow, GlyphAndShadow };

/// Whether every one of these characters, drawn in `style`, keeps that ink inside its cell; stops
/// at the first that does not and moves it to the front, so that the next question (at a smaller
/// size) asks it first.
bool CharactersFit(std::vector<std::string>& characters, const GlyphStyle& style,
                   TextPainter& painter, InkPart part);

/// The drawing half of the sheet build, on a table in memory: refuses a table whose last row holds
/// no key the walk produces (naming `tablePath`), lets the painter prepare the table's characters,
/// clears both sheets, draws every code from C000 to the last row's key and finds the characters
/// their font lacks.
SheetBuildReport DrawTable(const chartable::CharTable& table, const QString& tablePath,
                           Sheets& sheets, SheetBuildState& state, const GlyphStyle& style,
                           TextPainter& painter, platform::Prompts& prompts);

/// The sheet build behind "写全部字": messages, table load from the game folder, clear, walk,
/// export of "a.bin" and "b.bin", end message, then a message naming the characters the fonts
/// lack when there are any. Returns normally only when the export succeeded.
SheetBuildReport BuildSheets(Sheets& sheets, SheetBuildState& state, const GlyphStyle& style,
                             TextPainter& painter, const QString& gameFolder,
                             platform::Prompts& prompts);

/// Quantises both sheets in memory, then writes ".\a.bin" and ".\b.bin" into the game folder,
/// with them, where `settingsText` is not empty, the settings file that names how they were made,
/// and after them, given the bytes of the table they were drawn from, the build's record
/// (`kSheetRecordFile`); all change together or not at all. Gives the sheets' full paths.
QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder,
                         std::optional<std::string_view> tableText = std::nullopt,
                         std::string_view settingsText = {});

}  // namespace glyphkiln
