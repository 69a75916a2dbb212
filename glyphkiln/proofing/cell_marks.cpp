/*
 * Turns the findings of a folder check into marks on sheet cells and paints them. Findings are
 * gathered by key into one mark per cell, with a bit for each kind and the cell's measured ink
 * boxes. Drawing then picks the marks of one sheet and paints nested coloured rings, one per kind
 * shown. Positions are kept in unzoomed sheet pixels and multiplied by the zoom only when
 * painting, so the same marks serve any zoom.
 */
#include "glyphkiln/proofing/cell_marks.h"

#include <QCoreApplication>
#include <QPen>
#include <map>

#include "chartable/table_key.h"
#include "glyphkiln/proofing/proofing_texts.h"
#include "glyphkiln/sheets/sheet_geometry.h"

namespace glyphkiln {

// The switch has no default, so compilers can warn when a new kind is not handled. White is left
// for values outside the enumeration.
QRgb MarkColor(MarkKind kind) {
    switch (kind) {
        case MarkKind::GlyphOutside:
            return qRgb(255, 40, 40);
        case MarkKind::ShadowOutside:
            return qRgb(255, 160, 0);
        case MarkKind::MissingGlyph:
            return qRgb(0, 220, 90);
        case MarkKind::MissingKey:
            return qRgb(255, 240, 0);
        case MarkKind::Other:
            return qRgb(0, 230, 255);
    }
    return qRgb(255, 255, 255);
}

QString MarkKindName(MarkKind kind) {
    switch (kind) {
        case MarkKind::GlyphOutside:
            return ProofingTexts::tr("Glyph outside its cell");
        case MarkKind::ShadowOutside:
            return ProofingTexts::tr("Shadow outside its cell");
        case MarkKind::MissingGlyph:
            return ProofingTexts::tr("Character the font lacks");
        case MarkKind::MissingKey:
            return ProofingTexts::tr("Key the table lacks (\"Wrong\")");
        case MarkKind::Other:
            return ProofingTexts::tr("Other finding on the row");
    }
    return {};
}

// Table and script findings have no colour of their own and share `Other`.
MarkKind MarkKindOf(Finding::Topic topic) {
    switch (topic) {
        case Finding::Topic::GlyphOutside:
            return MarkKind::GlyphOutside;
        case Finding::Topic::ShadowOutside:
            return MarkKind::ShadowOutside;
        case Finding::Topic::MissingGlyph:
            return MarkKind::MissingGlyph;
        case Finding::Topic::MissingKey:
            return MarkKind::MissingKey;
        case Finding::Topic::Table:
        case Finding::Topic::Script:
            break;
    }
    return MarkKind::Other;
}

std::vector<CellMark> MarksOfCheck(const FolderCheck& check) {
    // Several findings on one key merge into one mark, and the map's order makes the result sorted
    // by key.
    std::map<std::string, CellMark> byKey;
    for (std::size_t i = 0; i < check.findings.size(); ++i) {
        const Finding& finding = check.findings[i];
        for (const std::string& key : finding.CellKeys()) {
            CellMark& mark = byKey[key];
            mark.kinds |= BitOf(MarkKindOf(finding.topic));
            // An index into `check.findings`, so it is meaningful only together with that same
            // list in the same order.
            mark.findings.push_back(int(i));
        }
    }
    std::vector<CellMark> marks;
    marks.reserve(byKey.size());
    for (auto& [key, mark] : byKey) {
        const std::optional<chartable::TableKey> code = chartable::TableKey::Parse(key);
        mark.key = key;
        mark.cell = *CellOf(code->Lead(), code->Trail());  // CellKeys gives only codes with cells
        marks.push_back(std::move(mark));
    }
    // The scan measured every cell: each mark takes its cell's ink boxes.
    std::map<std::string, const ScannedCell*> scanned;
    // Holds pointers into `check.cells`, which are used only within this call. If a key occurs
    // twice, the first cell counts.
    for (const ScannedCell& cell : check.cells) scanned.emplace(cell.key, &cell);
    for (CellMark& mark : marks) {
        // A mark whose key was not scanned keeps the boxes it was created with.
        if (const auto found = scanned.find(mark.key); found != scanned.end()) {
            mark.glyphBox = found->second->ink.glyphBox;
            mark.shadowBox = found->second->ink.shadowBox;
        }
    }
    return marks;
}

QImage ZoomedPicture(const QImage& picture, int zoom) {
    if (zoom == 1) return picture;
    // Fast transformation does not smooth: each pixel becomes a block of zoom by zoom, so cell
    // borders land exactly on multiples of the zoom.
    return picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage PictureWithMarks(const QImage& sheet, char which, const std::vector<CellMark>& marks,
                        int zoom) {
    QImage picture = ZoomedPicture(sheet, zoom);
    // At zoom 1 the picture still shares its pixels with `sheet`; painting makes it a copy of its
    // own, and the sheet stays as it was.
    QPainter painter(&picture);
    DrawCellMarks(painter, marks, which, kEveryMarkKind, zoom, QPoint(0, 0), picture.rect());
    painter.end();
    return picture;
}

// Paints four strips inside the box. `bottom()` is the last row within a QRect, hence the + 1:
// with top 0, height 10 and width 2 it is 9, and the lower strip covers rows 8 and 9.
void FillFrame(QPainter& painter, const QRect& box, int width, const QColor& color) {
    painter.fillRect(QRect(box.left(), box.top(), box.width(), width), color);
    painter.fillRect(QRect(box.left(), box.bottom() - width + 1, box.width(), width), color);
    painter.fillRect(QRect(box.left(), box.top(), width, box.height()), color);
    painter.fillRect(QRect(box.right() - width + 1, box.top(), width, box.height()), color);
}

void DrawCellMarks(QPainter& painter, const std::vector<CellMark>& marks, char sheet,
                   MarkKinds shown, int zoom, QPoint origin, const QRect& area) {
    const int frame = MarkFrameWidth(zoom);
    const int side = kCellSize * zoom;
    for (const CellMark& mark : marks) {
        if (mark.cell.sheet != sheet || (mark.kinds & shown) == 0) continue;
        // `origin` is in zoomed pixels already, so only the cell's position is multiplied.
        const QRect cell(origin + QPoint(mark.cell.x, mark.cell.y) * zoom, QSize(side, side));
        if (!cell.intersects(area)) continue;
        int inset = 0;
        for (const MarkKind kind : kMarkKinds) {
            if ((mark.kinds & shown & BitOf(kind)) == 0) continue;
            // The inset grows only for kinds that are drawn, so a hidden kind leaves no gap. The
            // order of `kMarkKinds` decides which ring is outermost.
            const QRect ring = cell.adjusted(inset, inset, -inset, -inset);
            // Stops before the strips would meet and cover the glyph. With a side of 10 and a
            // frame of 2, rings of 10 and 6 are drawn, and the next, of 2, is not.
            if (ring.width() <= 2 * frame || ring.height() <= 2 * frame) break;
            FillFrame(painter, ring, frame, QColor::fromRgb(MarkColor(kind)));
            inset += frame;
        }
    }
}

void DrawInkBoxes(QPainter& painter, const CellMark& mark, int zoom, QPoint origin) {
    const QPoint corner = origin + QPoint(mark.cell.x, mark.cell.y) * zoom;
    const auto draw = [&](const QRect& box, MarkKind kind) {
        if (box.isEmpty()) return;
        // Boxes are relative to the cell's corner. One that leaves the cell takes its kind's
        // colour; one inside is white.
        const bool outside = !QRect(0, 0, kCellSize, kCellSize).contains(box);
        QPen pen(outside ? QColor::fromRgb(MarkColor(kind)) : QColor(Qt::white));
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // An outline one pixel wide covers one pixel more than the rectangle's size, so a box of 4
        // pixels at zoom 3 is drawn with size 11 to cover 12.
        painter.drawRect(
            QRect(corner + box.topLeft() * zoom, box.size() * zoom).adjusted(0, 0, -1, -1));
    };
    // The shadow goes first, so the glyph's box stays on top where the two coincide.
    draw(mark.shadowBox, MarkKind::ShadowOutside);
    draw(mark.glyphBox, MarkKind::GlyphOutside);
}

}  // namespace glyphkiln
