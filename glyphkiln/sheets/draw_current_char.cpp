/*
 * Turns a table value into the font and text drawn for a code, places them in the code's cell, and
 * draws or measures them there. PlaceCurrentChar resolves the character held in the build state,
 * while PlaceRowChar takes a drawing that ResolveTableDrawings made ahead; both leave the resolved
 * character in that state, even for a code without a cell. Drawing, row bounds and ink measuring
 * then all work from the same font and text, so they must be given the same style.
 */
#include "glyphkiln/sheets/draw_current_char.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/special_chars.h"
#include "platform/gbk.h"

namespace glyphkiln {

namespace {

// 窳 and 圉 become the character the style's variant asks for; the "幼圆" variant also switches to
// that face.
void ApplyVariant(std::string& currentChar, QFont& font, const GlyphStyle& style) {
    for (const VariantChar& variant : kVariantChars) {
        if (currentChar != variant.standIn) continue;
        if (style.variant == Variant::FullInYouYuan) {
            font.setFamily(style.youYuanFace);
            currentChar = variant.full;
        } else if (style.variant == Variant::Full) {
            currentChar = variant.full;
        } else {
            currentChar = variant.plain;
        }
    }
}

// A cell is kCellSize pixels wide, and every character drawn moves the pen on: of a longer value
// only the first characters can land in the cell. Drawing the rest would cost memory and time in
// proportion to the value (a row of megabytes), for pixels far outside the sheets.
constexpr std::size_t kMaxDrawnChars = 2 * kCellSize;

// The value cut after its first kMaxDrawnChars characters of code page 936.
void CutToCell(std::string& text) {
    std::size_t at = 0;
    for (std::size_t chars = 0; at < text.size() && chars < kMaxDrawnChars; ++chars)
        at += platform::IsGbkLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    // A lead byte at the very end carries `at` one past the size. The test then leaves the text
    // whole, where a plain resize would append a zero byte.
    if (at < text.size()) text.resize(at);
}

}  // namespace

CellInk MeasureCellInk(TextPainter& painter, const QFont& font, const QString& text,
                       const GlyphStyle& style) {
    // Glyph and shadow colours have their own coverage thresholds, so the same text can have two
    // different ink boxes. Both thresholds are computed once, on the first call.
    static const int glyphCoverage = VisibleCoverage(kGlyphColor);
    static const int shadowCoverage = VisibleCoverage(kShadowColor);
    const std::span<const ShadowOffset> shadow = ShadowPattern(style.shadowMode);
    const QRect glyphBox = painter.InkBox(font, text, glyphCoverage);
    const QRect shadowBox = shadow.empty() ? QRect() : painter.InkBox(font, text, shadowCoverage);
    return CellInkOf(glyphBox, shadowBox, style.topMargin, shadow);
}

CharDrawing ResolveCharDrawing(std::string character, const GlyphStyle& style) {
    CharDrawing drawing{style.glyphFont, std::move(character)};
    ApplyVariant(drawing.character, drawing.font, style);
    CutToCell(drawing.character);
    // Tested last, on the character as replaced and cut, so the punctuation font also overrides a
    // face the variant has set.
    if (IsPunctuation(drawing.character)) drawing.font = style.punctuationFont;
    return drawing;
}

TableDrawings ResolveTableDrawings(const chartable::CharTable& table, const GlyphStyle& style) {
    TableDrawings drawings;
    drawings.requests.reserve(std::size_t(table.Count()));
    drawings.characters.reserve(std::size_t(table.Count()));
    for (int index = 0; index < table.Count(); ++index) {
        CharDrawing drawing = ResolveCharDrawing(table.RowValue(index), style);
        // The text is converted before the bytes are moved out below; in the other order the
        // request would get a moved-from string.
        drawings.requests.push_back(
            {std::move(drawing.font), platform::GbkToQString(drawing.character)});
        drawings.characters.push_back(std::move(drawing.character));
    }
    return drawings;
}

void PrepareCharacters(const chartable::CharTable& table, const GlyphStyle& style,
                       TextPainter& painter) {
    painter.Prepare(ResolveTableDrawings(table, style).requests);
}

std::optional<PlacedChar> PlaceCurrentChar(SheetBuildState& state, const GlyphStyle& style,
                                           int lead, int trail) {
    CharDrawing drawing = ResolveCharDrawing(std::move(state.currentChar), style);
    // Stored before the cell is looked up, so a skip slot's character still becomes the current
    // one. A later call with no new value resolves this result again, not the row's original
    // value.
    state.currentChar = std::move(drawing.character);
    const std::optional<SheetCell> cell = CellOf(lead, trail);
    if (!cell) return std::nullopt;
    return PlacedChar{*cell, std::move(drawing.font), platform::GbkToQString(state.currentChar)};
}

std::optional<PlacedChar> PlaceRowChar(SheetBuildState& state, const TableDrawings& drawings,
                                       int index, int lead, int trail) {
    const std::size_t row = std::size_t(index);
    // at() checks the row for the unchecked accesses below, as both lists have one entry per row.
    // An index of -1 becomes a huge row and throws.
    state.currentChar = drawings.characters.at(row);
    const std::optional<SheetCell> cell = CellOf(lead, trail);
    if (!cell) return std::nullopt;
    return PlacedChar{*cell, drawings.requests[row].font, drawings.requests[row].text};
}

void DrawPlacedChar(QImage& canvas, int canvasTop, const PlacedChar& placed,
                    const GlyphStyle& style, TextPainter& painter) {
    // The cell's y counts from the top of the sheet: with canvasTop 100, a cell at y 120 is drawn
    // at canvas row 20, before the margin.
    ForEachCopy(style, placed.cell.x, placed.cell.y - canvasTop, [&](QRgb color, int x, int y) {
        painter.TextOut(canvas, placed.font, color, x, y, placed.text);
    });
}

std::optional<std::pair<int, int>> PlacedRows(const PlacedChar& placed, const GlyphStyle& style,
                                              TextPainter& painter) {
    // Every copy blends the same coverage, and a pixel of coverage 0 keeps its colour.
    const QRect box = painter.InkBox(placed.font, placed.text, 1);
    if (box.isEmpty()) return std::nullopt;
    // Both start at 0 because the glyph itself is drawn without an offset, whatever the shadow's
    // copies do.
    int up = 0;
    int down = 0;
    for (const ShadowOffset& offset : ShadowPattern(style.shadowMode)) {
        up = std::min(up, offset.dy);
        down = std::max(down, offset.dy);
    }
    const int top = placed.cell.y + style.topMargin;
    // QRect's bottom() is the last row inside the box, so both ends are inclusive. With top 66,
    // box rows 3 to 18 and shadow offsets from -1 to 1, the rows are 68 to 85. They are sheet rows
    // and are not clamped to the sheet.
    return std::pair{top + box.top() + up, top + box.bottom() + down};
}

std::optional<CellInk> DrawCurrentChar(Sheets& sheets, SheetBuildState& state,
                                       const GlyphStyle& style, TextPainter& painter, int lead,
                                       int trail) {
    const std::optional<PlacedChar> placed = PlaceCurrentChar(state, style, lead, trail);
    if (!placed) return std::nullopt;
    DrawPlacedChar(placed->cell.sheet == 'A' ? sheets.a : sheets.b, 0, *placed, style, painter);
    return MeasureCellInk(painter, placed->font, placed->text, style);
}

}  // namespace glyphkiln
