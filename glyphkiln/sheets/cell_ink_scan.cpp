/*
 * Measures the ink of every cell a table draws, then answers whether the characters found would
 * fit in another style. ScanCellInk walks the table and collects the cells and the distinct
 * characters. CharactersFit rasterises those characters for a style and stops at the first that
 * spills, which suits a change of font or size. MeasureCharacters and BoxesFit split that work:
 * the boxes are measured once, and further margins or shadow patterns cost only arithmetic.
 */
#include "glyphkiln/sheets/cell_ink_scan.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/char_drawing.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/placed_char.h"
#include "platform/gbk.h"

namespace glyphkiln {

CellInkScan ScanCellInk(const chartable::CharTable& table, const GlyphStyle& style,
                        TextPainter& painter) {
    CellInkScan scan;
    if (table.Count() == 0 || UnendingWalk(table)) return scan;
    const TableDrawings drawings = ResolveTableDrawings(table, style);
    painter.Prepare(drawings.requests);
    std::set<std::string> seen;
    // A character is listed here as soon as one of its cells spills, even if its other cells fit.
    std::set<std::string> outsideChars;
    SheetBuildState state;  // as a first build, with no character drawn before
    int currentRow = -1;
    WalkPlacedCodes(
        table, drawings, style, painter, state,
        [&](const std::string& key, int row, bool keyMissing, std::optional<PlacedChar> placed) {
            // Done before the return below, so a present key that places nothing still moves the
            // row on. Cells of missing keys take the row of the last present key, or -1 before the
            // first.
            if (!keyMissing) currentRow = row;
            if (!placed) return;
            const std::string& character = state.currentChar;
            if (placed->ink.glyph.Any() || placed->ink.shadow.Any()) {
                // Copies the text, which must happen before the cells entry below moves it out of
                // `placed`.
                scan.outside.push_back({key, placed->ink, placed->text});
                outsideChars.insert(character);
            }
            if (seen.insert(character).second) scan.characters.push_back(character);
            scan.cells.push_back({key, currentRow, keyMissing, std::move(placed->text),
                                  std::move(placed->font), placed->ink});
        });
    // The characters outside their cells at this size are the likeliest to stay outside at the
    // next smaller one: they come first.
    // Not the ranges form: clang 14 cannot build its result with libstdc++ 12.
    std::stable_partition(
        scan.characters.begin(), scan.characters.end(),
        [&](const std::string& character) { return outsideChars.contains(character); });
    return scan;
}

namespace {

// The characters as they are drawn in the style's fonts.
std::vector<TextRequest> RequestsFor(const std::vector<std::string>& characters,
                                     const GlyphStyle& style) {
    // One request per character in the same order: CharactersFit relies on requests[i] belonging
    // to characters[i].
    std::vector<TextRequest> requests;
    requests.reserve(characters.size());
    for (const std::string& character : characters) {
        CharDrawing drawing = ResolveCharDrawing(character, style);
        requests.push_back({std::move(drawing.font), platform::GbkToQString(drawing.character)});
    }
    return requests;
}

bool InkFits(const CellInk& ink, InkPart part) {
    // Each part leaves out only the other one's ink, so a value that is neither Glyph nor Shadow
    // requires both to fit.
    const bool glyphOut = part != InkPart::Shadow && ink.glyph.Any();
    const bool shadowOut = part != InkPart::Glyph && ink.shadow.Any();
    return !glyphOut && !shadowOut;
}

}  // namespace

bool CharactersFit(std::vector<std::string>& characters, const GlyphStyle& style,
                   TextPainter& painter, InkPart part) {
    const std::vector<TextRequest> requests = RequestsFor(characters, style);
    // The characters that failed at a larger size come first and most often fail again: ask them
    // one by one before the painter rasterises the rest all at once.
    constexpr std::size_t kAskedFirst = 16;
    const auto fits = [&](std::size_t i) {
        if (InkFits(MeasureCellInk(painter, requests[i].font, requests[i].text, style), part))
            return true;
        const auto failed = characters.begin() + std::ptrdiff_t(i);
        // Moves the failed character to the front for the caller's next try: a, b, c, d with c
        // failing becomes c, a, b, d. The indices no longer match `requests` afterwards, so the
        // search must end here.
        std::rotate(characters.begin(), failed, failed + 1);
        return false;
    };
    // With 40 characters, 16 are asked first and 24 later; with 10, the second span is empty. An
    // empty list fits.
    const std::size_t first = std::min(kAskedFirst, requests.size());
    painter.Prepare(std::span(requests).first(first));
    for (std::size_t i = 0; i < first; ++i)
        if (!fits(i)) return false;
    painter.Prepare(std::span(requests).subspan(first));
    for (std::size_t i = first; i < requests.size(); ++i)
        if (!fits(i)) return false;
    return true;
}

std::vector<InkBoxes> MeasureCharacters(const std::vector<std::string>& characters,
                                        const GlyphStyle& style, TextPainter& painter) {
    const std::vector<TextRequest> requests = RequestsFor(characters, style);
    painter.Prepare(requests);
    std::vector<InkBoxes> boxes;
    boxes.reserve(requests.size());
    for (const TextRequest& request : requests)
        boxes.push_back(MeasureInkBoxes(painter, request.font, request.text));
    return boxes;
}

bool BoxesFit(const std::vector<InkBoxes>& boxes, const GlyphStyle& style, InkPart part) {
    const std::span<const ShadowOffset> shadow = ShadowPattern(style.shadowMode);
    // Stops at the first box that spills. A glyph box with top -1 is 1 px out at margin 0 and
    // inside at margin 1, with no new measuring, but the boxes hold only for the fonts they were
    // measured in.
    return std::ranges::all_of(boxes, [&](const InkBoxes& box) {
        return InkFits(CellInkOf(box.glyph, box.shadow, style.topMargin, shadow), part);
    });
}

}  // namespace glyphkiln
