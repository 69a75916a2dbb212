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
constexpr int kLabelPadding = 8;
constexpr QRgb kLabelColor = kGlyphColor;
constexpr int kLatinPixels = 18;  // a monospaced letter this high is about 11 pixels wide

// The size is set in pixels, not points, so labels keep their proportion to the cells whatever the
// screen's resolution.
QFont LabelFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(kLabelPixels);
    return font;
}

// Crisp pixels in one colour, so that a zoomed view shows them as squares like the sheets' ink.
QFont LatinFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(kLatinPixels);
    font.setStyleStrategy(QFont::NoAntialias);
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

// One character of a name at its place in the line: a cell of the sheets, one of the game's Latin
// letters, or neither (nothing to draw there).
struct NamePiece {
    int x = 0;
    std::optional<SheetCell> cell;
    QChar latin;  // null unless a Latin letter
};

// One name: where each of its characters is drawn from, and what it says of those it cannot draw.
struct NameLine {
    QString label;
    std::vector<NamePiece> pieces;
    int width = 0;  // from the first piece's left edge to the last one's right edge
    QStringList withoutCell;
    QStringList withoutRow;
};

// Cut as the game and the name editor read the field: a Latin letter is one byte and takes a
// half-width place; any other code takes a cell's place, `step` apart.
NameLine LineOf(std::string_view codes, int k, const chartable::CharTable* table, int step) {
    NameLine line{QString::fromLatin1(rosterpen::kCharacterLabels[std::size_t(k)]), {}, 0, {}, {}};
    int x = 0;
    for (const std::string_view code : rosterpen::FieldCharacters(codes)) {
        NamePiece piece{.x = x, .cell = std::nullopt, .latin = QChar()};
        if (rosterpen::IsLatinCode(code)) {
            piece.latin = QChar(char16_t(std::uint8_t(code[0]) + rosterpen::kLatinCodeOffset));
            line.width = x + kSaveLatinWidth;
            x += kSaveLatinWidth;
        } else {
            if (code.size() == rosterpen::kCharacterBytes)
                piece.cell = CellOf(std::uint8_t(code[0]), std::uint8_t(code[1]));
            if (!piece.cell)
                line.withoutCell << CodeText(code);
            else if (table && table->IndexOfName(CodeText(code).toStdString()) < 0)
                line.withoutRow << CodeText(code);
            line.width = x + kCellSize;
            x += step;
        }
        line.pieces.push_back(piece);
    }
    return line;
}

}  // namespace

SaveNamesPicture PictureOfSaveNames(std::string_view saveData, const std::vector<int>& slotNumbers,
                                    bool headings, const chartable::CharTable* table,
                                    const QImage& sheetA, const QImage& sheetB, int spacing) {
    const int step = kCellSize + spacing;
    SaveNamesPicture result;
    std::vector<std::pair<int, std::vector<NameLine>>> blocks;
    int namesWidth = 0;
    bool latin = false;
    for (const int slot : slotNumbers) {
        std::vector<NameLine> lines;
        for (int k = 0; k < rosterpen::kCharacterCount; ++k) {
            NameLine line = LineOf(rosterpen::FieldCodes(saveData, slot, k), k, table, step);
            namesWidth = std::max(namesWidth, line.width);
            latin |= std::ranges::any_of(line.pieces, [](const NamePiece& p) {
                return !p.latin.isNull() && !p.latin.isSpace();
            });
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
    if (latin)
        result.notes << ProofingTexts::tr(
            "The game's Latin letters are drawn in grey in a plain face, not from the sheets, "
            "which hold none.");

    const QFont font = LabelFont();
    const QFontMetrics metrics(font);
    const int namesLeft = kSaveNamesLeft;
    int headingWidth = 0;
    for (const int slot : slotNumbers)
        headingWidth = std::max(headingWidth, metrics.horizontalAdvance(SlotHeading(slot)));
    const int linesPerBlock = rosterpen::kCharacterCount + (headings ? 1 : 0);
    QImage picture(std::max(namesLeft + namesWidth, headingWidth),
                   int(blocks.size()) * linesPerBlock * kLinePitch, QImage::Format_RGB32);
    picture.fill(kBackgroundColor);

    // The labels and Latin letters first, with a painter; then the cells, pixel by pixel, once it
    // has ended.
    QPainter painter(&picture);
    const QFont latinFont = LatinFont();
    const auto drawLabel = [&](int top, const QString& text, int width) {
        painter.setFont(font);
        painter.setPen(QColor(kLabelColor));
        painter.drawText(QRect(0, top, width, kCellSize), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text, Qt::ElideRight, width));
    };
    const auto drawLetter = [&](int top, const NamePiece& piece) {
        painter.setFont(latinFont);
        painter.setPen(QColor(kSaveLatinColor));
        painter.drawText(QRect(namesLeft + piece.x, top, kSaveLatinWidth, kCellSize),
                         Qt::AlignCenter, QString(piece.latin));
    };
    int top = 0;
    for (const auto& [slot, lines] : blocks) {
        if (headings) {
            drawLabel(top, SlotHeading(slot), picture.width());
            top += kLinePitch;
        }
        for (const NameLine& line : lines) {
            drawLabel(top, line.label, namesLeft - kLabelPadding);
            for (const NamePiece& piece : line.pieces)
                if (!piece.latin.isNull()) drawLetter(top, piece);
            top += kLinePitch;
        }
    }
    painter.end();

    top = 0;
    for (const auto& [slot, lines] : blocks) {
        if (headings) top += kLinePitch;
        for (const NameLine& line : lines) {
            for (const NamePiece& piece : line.pieces)
                if (piece.cell)
                    DrawCellInk(picture, QPoint(namesLeft + piece.x, top),
                                piece.cell->sheet == 'A' ? sheetA : sheetB, *piece.cell);
            top += kLinePitch;
        }
    }
    result.image = std::move(picture);
    return result;
}

}  // namespace glyphkiln
