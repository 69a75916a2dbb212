#pragma once

#include <QImage>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "glyphkiln/proofing/cell_marks.h"
#include "glyphkiln/sheets/code_walk.h"

namespace glyphkiln {

/// Both glyph sheets side by side, each pixel a square of `zoom` screen pixels (nearest
/// neighbour), with the cell grid on demand, the findings' marks over their cells and the chosen
/// cells framed. Pointing at a cell and clicking one are signalled with the cell's code.
class SheetCanvas : public QWidget {
    Q_OBJECT

public:
    /// The sheets and marks are the window's; call `update()` after they change.
    SheetCanvas(const QImage& sheetA, const QImage& sheetB, const std::vector<CellMark>& marks,
                QWidget* parent = nullptr);

    static constexpr int kMinZoom = glyphkiln::kMinZoom;
    static constexpr int kMaxZoom = glyphkiln::kMaxZoom;
    /// Sheet pixels between the two sheets.
    static constexpr int kSheetGap = 16;

    int Zoom() const { return zoom_; }
    void SetZoom(int zoom);
    void SetGrid(bool shown);
    void SetShownKinds(MarkKinds kinds);
    MarkKinds ShownKinds() const { return shownKinds_; }
    /// Frames these cells as the chosen ones, with their ink boxes.
    void SetChosen(std::vector<CellMark> cells);

    /// Where a sheet's pixel (0, 0) lies in the canvas at the zoom.
    QPoint SheetOrigin(char sheet) const;
    /// A cell's box in the canvas at the zoom.
    QRect CellRect(const SheetCell& cell) const;
    /// The code whose cell holds a point of the canvas.
    std::optional<SheetCode> CodeAtPoint(QPoint point) const;

    QSize sizeHint() const override;

signals:
    /// The pointer moved onto another cell; none off every cell.
    void cellPointed(std::optional<glyphkiln::SheetCode> code);
    void cellClicked(glyphkiln::SheetCode code);
    /// Ctrl and the wheel ask for another zoom: +1 or -1.
    void zoomStepAsked(int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PaintSheet(QPainter& painter, const QImage& sheet, char which, const QRect& area) const;

    const QImage& sheetA_;
    const QImage& sheetB_;
    const std::vector<CellMark>& marks_;
    int zoom_ = kMinZoom;
    bool grid_ = false;
    MarkKinds shownKinds_ = kEveryMarkKind;
    std::vector<CellMark> chosen_;
    std::optional<SheetCode> pointed_;
};

}  // namespace glyphkiln
