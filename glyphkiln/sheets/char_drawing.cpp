#include "glyphkiln/sheets/char_drawing.h"

#include <utility>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/sheet_geometry.h"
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
    if (at < text.size()) text.resize(at);
}

}  // namespace

CharDrawing ResolveCharDrawing(std::string character, const GlyphStyle& style) {
    CharDrawing drawing{style.glyphFont, std::move(character)};
    ApplyVariant(drawing.character, drawing.font, style);
    CutToCell(drawing.character);
    if (IsPunctuation(drawing.character)) drawing.font = style.punctuationFont;
    return drawing;
}

TableDrawings ResolveTableDrawings(const chartable::CharTable& table, const GlyphStyle& style) {
    TableDrawings drawings;
    drawings.requests.reserve(std::size_t(table.Count()));
    drawings.characters.reserve(std::size_t(table.Count()));
    for (int index = 0; index < table.Count(); ++index) {
        CharDrawing drawing = ResolveCharDrawing(table.RowValue(index), style);
        drawings.requests.push_back(
            {std::move(drawing.font), platform::GbkToQString(drawing.character)});
        drawings.characters.push_back(std::move(drawing.character));
    }
    return drawings;
}

}  // namespace glyphkiln
