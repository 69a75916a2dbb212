/*
 * Paints two sheets side by side at a whole-number zoom and turns pointer positions back into
 * sheet codes. SheetOrigin fixes where each sheet starts, and CellRect, CodeAtPoint and PaintSheet
 * measure from it, so drawing and pointing agree. The setters store a value and schedule a
 * repaint, in which PaintSheet layers picture, grid, marks and chosen frames in that order. The
 * images and marks are held by reference, so they must outlive the canvas.
 */
#include "glyphkiln/window/sheet_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

namespace {

// Light enough to see on the blue background, faint enough to leave the glyphs readable.
const QColor kGridColor(255, 255, 255, 70);
const QColor kChosenColor(255, 60, 200);

}  // namespace

SheetCanvas::SheetCanvas(const QImage& sheetA, const QImage& sheetB,
                         const std::vector<CellMark>& marks, QWidget* parent)
    : QWidget(parent), sheetA_(sheetA), sheetB_(sheetB), marks_(marks) {
    // Without tracking, Qt sends move events only while a button is held, and cellPointed would
    // not follow a hovering pointer.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void SheetCanvas::SetZoom(int zoom) {
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    resize(sizeHint());
    update();
}

void SheetCanvas::SetGrid(bool shown) {
    grid_ = shown;
    update();
}

void SheetCanvas::SetShownKinds(MarkKinds kinds) {
    shownKinds_ = kinds;
    update();
}

void SheetCanvas::SetChosen(std::vector<CellMark> cells) {
    chosen_ = std::move(cells);
    update();
}

QPoint SheetCanvas::SheetOrigin(char sheet) const {
    return sheet == 'A' ? QPoint(0, 0) : QPoint((kSheetWidth + kSheetGap) * zoom_, 0);
}

QRect SheetCanvas::CellRect(const SheetCell& cell) const {
    return {SheetOrigin(cell.sheet) + QPoint(cell.x, cell.y) * zoom_,
            QSize(kCellSize, kCellSize) * zoom_};
}

std::optional<SheetCode> SheetCanvas::CodeAtPoint(QPoint point) const {
    for (const char sheet : {'A', 'B'}) {
        const QPoint at = point - SheetOrigin(sheet);
        // A point in the gap gives no code: it lies past the end of sheet A and has a negative x
        // for sheet B. The test precedes the division, since at zoom 2 an x of -1 would truncate
        // to 0.
        if (at.x() < 0 || at.x() >= kSheetWidth * zoom_) continue;
        return CodeAt(sheet, at.x() / zoom_, at.y() / zoom_);
    }
    return std::nullopt;
}

QSize SheetCanvas::sizeHint() const {
    return QSize(2 * kSheetWidth + kSheetGap, kSheetHeight) * zoom_;
}

void SheetCanvas::PaintSheet(QPainter& painter, const QImage& sheet, char which,
                             const QRect& area) const {
    const QPoint origin = SheetOrigin(which);
    const QRect shown = QRect(origin, QSize(kSheetWidth, kSheetHeight) * zoom_) & area;
    if (shown.isEmpty()) return;
    // The sheet pixels the area touches, whole, drawn as squares: no smoothing, so at 1x the
    // canvas holds the picture's own pixels.
    const QPoint from = (shown.topLeft() - origin) / zoom_;
    const QPoint to = (shown.bottomRight() - origin) / zoom_;
    const QRect source(from, to);
    if (sheet.isNull()) {
        painter.fillRect(shown, QColor::fromRgb(kBackgroundColor));
    } else {
        painter.drawImage(QRect(origin + from * zoom_, source.size() * zoom_), sheet, source);
    }
    if (grid_) {
        painter.setPen(kGridColor);
        const int left = which == 'B' ? kSheetBLeft : 0;
        for (int column = 0; column <= kColumnsPerSheet; ++column) {
            const int x = origin.x() + (left + column * kCellSize) * zoom_;
            if (x >= shown.left() && x <= shown.right())
                painter.drawLine(x, shown.top(), x, shown.bottom());
        }
        // Here y counts sheet pixels, starting from a cell boundary, and is scaled only when
        // drawn. No origin is added because both sheets start at canvas row 0.
        for (int y = from.y() / kCellSize * kCellSize; y <= to.y(); y += kCellSize)
            painter.drawLine(origin.x() + left * zoom_, y * zoom_,
                             origin.x() + (left + kColumnsPerSheet * kCellSize) * zoom_ - 1,
                             y * zoom_);
    }
    DrawCellMarks(painter, marks_, which, shownKinds_, zoom_, origin, shown);
    const int frame = MarkFrameWidth(zoom_) + 1;
    for (const CellMark& chosen : chosen_) {
        if (chosen.cell.sheet != which) continue;
        const QRect box = CellRect(chosen.cell).adjusted(-frame, -frame, frame, frame);
        // The test widens the box by its own size on each side, a 20-pixel box to 60, so a chosen
        // cell just outside the area is still drawn.
        if (!box.adjusted(-box.width(), -box.height(), box.width(), box.height()).intersects(shown))
            continue;
        FillFrame(painter, box, frame, kChosenColor);
        DrawInkBoxes(painter, chosen, zoom_, origin);
    }
}

void SheetCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, palette().window());
    PaintSheet(painter, sheetA_, 'A', area);
    PaintSheet(painter, sheetB_, 'B', area);
}

void SheetCanvas::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<SheetCode> code = CodeAtPoint(event->position().toPoint());
    // Moves within one cell end here, so cellPointed reports changes only.
    if (code == pointed_) return;
    pointed_ = code;
    emit cellPointed(code);
}

void SheetCanvas::mousePressEvent(QMouseEvent* event) {
    if (const std::optional<SheetCode> code = CodeAtPoint(event->position().toPoint()))
        emit cellClicked(*code);
}

void SheetCanvas::leaveEvent(QEvent* /*event*/) {
    if (!pointed_) return;
    // Forgetting the cell lets a return to that same cell signal again.
    pointed_.reset();
    emit cellPointed(std::nullopt);
}

void SheetCanvas::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();  // the scroll area scrolls
        return;
    }
    const int steps = event->angleDelta().y();
    // Only the sign counts: deltas of 120 and 240 both ask for one step.
    if (steps != 0) emit zoomStepAsked(steps > 0 ? 1 : -1);
    event->accept();
}

}  // namespace glyphkiln
