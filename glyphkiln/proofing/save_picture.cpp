/*
 * Draws the character names of a save's slots as one picture, taking each glyph from the sheet
 * images, and notes the codes that have no cell or no table row. Each name field is first cut into
 * codes and resolved to cells, one line per name, grouped by slot. That pass also finds the
 * longest name, since the picture's size must be known before anything is drawn. Two passes over
 * the same blocks follow, labels first and cells second, and both must step down the picture in
 * the same way or names and labels drift apart.
 */
#include "glyphkiln/proofing/save_picture.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <optional>

#include "chartable/char_table.h"
#include "chartable/table_key.h"
#include "glyphkiln/proofing/proofing_texts.h"
#include "glyphkiln/proofing/text_picture.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/name_text.h"

namespace glyphkiln {

namespace {

constexpr int kLabelPixels = 14;                 // readable beside 24-pixel cells
constexpr int kLinePitch = kSaveNamesLinePitch;  // a gap keeps one line's shadows off the next
static_assert(kLinePitch > kCellSize);
// Labels are cut off this far before the names: with the names starting at 96, a label gets 88
// pixels.
constexpr int kLabelPadding = 8;
constexpr QRgb kLabelColor = kGlyphColor;

// The size is set in pixels, not points, so labels keep their proportion to the cells whatever the
// screen's resolution.
QFont LabelFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(kLabelPixels);
    return font;
}

QString SlotHeading(int slot) { return ProofingTexts::tr("Slot %1").arg(slot); }

// Joins the hexadecimal form of each byte, which is also how the table writes its keys, so the
// result serves both for notes and for the lookup. The cast keeps bytes from 80 up from turning
// negative where char is signed.
QString CodeText(std::string_view code) {
    QString text;
    for (const char byte : code)
        text += QString::fromLatin1(chartable::ByteToHex(std::uint8_t(byte)));
    return text;
}

// One name: where each of its codes is drawn from, and what it says of those it cannot draw.
struct NameLine {
    QString label;
    std::vector<std::optional<SheetCell>> cells;  // none: nothing to draw in that place
    QStringList withoutCell;
    QStringList withoutRow;
};

// Every code gets an entry in `cells`, drawable or not, so an entry's index stays its place in the
// name. A code lands in at most one of the two lists: the table is asked only about codes that
// have a cell, and not at all when `table` is null.
NameLine LineOf(std::string_view codes, int k, const chartable::CharTable* table) {
    NameLine line{QString::fromLatin1(rosterpen::kCharacterLabels[std::size_t(k)]), {}, {}, {}};
    for (std::size_t i = 0; i < codes.size(); i += rosterpen::kCharacterBytes) {
        const std::string_view code = codes.substr(i, rosterpen::kCharacterBytes);
        std::optional<SheetCell> cell;
        // A field that ends in the middle of a code leaves a shorter last piece; it gets no cell
        // and is noted like any other code without one.
        if (code.size() == rosterpen::kCharacterBytes)
            cell = CellOf(std::uint8_t(code[0]), std::uint8_t(code[1]));
        line.cells.push_back(cell);
        if (!cell)
            line.withoutCell << CodeText(code);
        else if (table && table->IndexOfName(CodeText(code).toStdString()) < 0)
            line.withoutRow << CodeText(code);
    }
    return line;
}

}  // namespace

SaveNamesPicture PictureOfSaveNames(std::string_view saveData, const std::vector<int>& slotNumbers,
                                    bool headings, const chartable::CharTable* table,
                                    const QImage& sheetA, const QImage& sheetB, int spacing) {
    // A negative spacing moves the cells closer than their own width: -4 gives a step of 20
    // pixels, so neighbours overlap by 4.
    const int step = kCellSize + spacing;
    SaveNamesPicture result;
    std::vector<std::pair<int, std::vector<NameLine>>> blocks;
    int longest = 0;
    for (const int slot : slotNumbers) {
        std::vector<NameLine> lines;
        for (int k = 0; k < rosterpen::kCharacterCount; ++k) {
            NameLine line = LineOf(rosterpen::FieldCodes(saveData, slot, k), k, table);
            longest = std::max(longest, int(line.cells.size()));
            const QString where = ProofingTexts::tr("Slot %1, %2").arg(slot).arg(line.label);
            if (!line.withoutCell.isEmpty())
                result.notes << ProofingTexts::tr(
                                    "%1: codes without a cell on the sheets, left "
                                    "empty: %2")
                                    .arg(where, line.withoutCell.join(u' '));
            if (!line.withoutRow.isEmpty())
                result.notes << ProofingTexts::tr(
                                    "%1: codes no row of the table holds, drawn as "
                                    "the sheets hold them: %2")
                                    .arg(where, line.withoutRow.join(u' '));
            lines.push_back(std::move(line));
        }
        blocks.emplace_back(slot, std::move(lines));
    }

    const QFont font = LabelFont();
    const QFontMetrics metrics(font);
    const int namesLeft = kSaveNamesLeft;
    // The last cell takes its full width, not a step: 9 codes at spacing -2 need 8 × 22 + 24 = 200
    // pixels. Without the test for 0, a picture of empty names would get a stray width of 24 minus
    // the step.
    const int namesWidth = longest == 0 ? 0 : (longest - 1) * step + kCellSize;
    int headingWidth = 0;
    for (const int slot : slotNumbers)
        headingWidth = std::max(headingWidth, metrics.horizontalAdvance(SlotHeading(slot)));
    const int linesPerBlock = rosterpen::kCharacterCount + (headings ? 1 : 0);
    // Every block is equally high. Two slots with headings and nine names each make 2 × 10 × 28 =
    // 560 pixels.
    QImage picture(std::max(namesLeft + namesWidth, headingWidth),
                   int(blocks.size()) * linesPerBlock * kLinePitch, QImage::Format_RGB32);
    picture.fill(kBackgroundColor);

    // The labels first, with a painter; then the cells, pixel by pixel, once it has ended.
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(QColor(kLabelColor));
    // A text too wide for its column is shortened with an ellipsis, so a long label cannot run
    // into the names.
    const auto drawLabel = [&](int top, const QString& text, int width) {
        painter.drawText(QRect(0, top, width, kCellSize), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, width));
    };
    int top = 0;
    for (const auto& [slot, lines] : blocks) {
        if (headings) {
            drawLabel(top, SlotHeading(slot), picture.width());
            top += kLinePitch;
        }
        for (const NameLine& line : lines) {
            drawLabel(top, line.label, namesLeft - kLabelPadding);
            top += kLinePitch;
        }
    }
    // Ended by hand, because the painter object lives until the function returns and the image is
    // moved away before that.
    painter.end();

    top = 0;
    for (const auto& [slot, lines] : blocks) {
        // The heading line is skipped here exactly when the label pass drew one.
        if (headings) top += kLinePitch;
        for (const NameLine& line : lines) {
            for (std::size_t k = 0; k < line.cells.size(); ++k) {
                // An empty place draws nothing, but `k` still counts it, so later glyphs keep
                // their position: at spacing -2 the third code stands at 96 + 2 × 22 = 140.
                if (const std::optional<SheetCell>& cell = line.cells[k])
                    DrawCellInk(picture, QPoint(namesLeft + int(k) * step, top),
                                cell->sheet == 'A' ? sheetA : sheetB, *cell);
            }
            top += kLinePitch;
        }
    }
    result.image = std::move(picture);
    return result;
}

}  // namespace glyphkiln
