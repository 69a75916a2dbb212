#pragma once

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "glyphkiln/proofing/table_check.h"
#include "glyphkiln/sheets/code_walk.h"

namespace glyphkiln {

/// The kinds of findings marked on the cells, each in a colour of its own.
enum class MarkKind { GlyphOutside, ShadowOutside, MissingGlyph, MissingKey, Other };
inline constexpr int kMarkKindCount = 5;

/// Every kind, the order of the legend and of the frames drawn inside a cell.
inline constexpr std::array<MarkKind, kMarkKindCount> kMarkKinds{
    MarkKind::GlyphOutside, MarkKind::ShadowOutside, MarkKind::MissingGlyph, MarkKind::MissingKey,
    MarkKind::Other};

/// A set of kinds, one bit each.
using MarkKinds = unsigned;
inline constexpr MarkKinds kEveryMarkKind = (1U << kMarkKindCount) - 1;
constexpr MarkKinds BitOf(MarkKind kind) { return 1U << unsigned(kind); }

/// The colour each kind is marked in: none of the sheets' own colours (blue, black, greys, white)
/// and far from each other.
QRgb MarkColor(MarkKind kind);

/// What the legend calls each kind.
QString MarkKindName(MarkKind kind);

/// The kind a finding of this topic is marked as.
MarkKind MarkKindOf(Finding::Topic topic);

/// A cell that findings name: where it is, the kinds of findings on it, which findings, and where
/// its ink lies.
struct CellMark {
    std::string key;
    SheetCell cell;
    MarkKinds kinds = 0;
    std::vector<int> findings;  // indexes into the check's findings
    QRect glyphBox;             // relative to the cell's top-left corner; empty for none
    QRect shadowBox;
};

/// One mark for every cell that a finding of the check names, in the sheets' walk order.
std::vector<CellMark> MarksOfCheck(const FolderCheck& check);

/// Draws the marks on `sheet` ('A' or 'B') whose kinds `shown` lets through onto a painter whose
/// pixels are the sheet's pixels scaled by `zoom`, the sheet's top-left corner at `origin`: a frame
/// inside the cell for each kind, from the outside in in the order of `kMarkKinds`. Only marks that
/// meet `area` (in the painter's pixels) are drawn.
void DrawCellMarks(QPainter& painter, const std::vector<CellMark>& marks, char sheet,
                   MarkKinds shown, int zoom, QPoint origin, const QRect& area);

/// Draws a mark's ink boxes, dashed, in the colour of the kind of ink outside the cell (white for
/// ink inside): where the glyph and the shadow reach, also past the cell.
void DrawInkBoxes(QPainter& painter, const CellMark& mark, int zoom, QPoint origin);

/// The zooms a picture of the sheets is offered at.
inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 8;

/// A picture with each pixel as a square of `zoom` x `zoom` pixels.
QImage ZoomedPicture(const QImage& picture, int zoom);

/// A sheet's picture at a zoom with every mark of that sheet drawn over it.
QImage PictureWithMarks(const QImage& sheet, char which, const std::vector<CellMark>& marks,
                        int zoom);

/// Fills a frame `width` pixels wide just inside `box`.
void FillFrame(QPainter& painter, const QRect& box, int width, const QColor& color);

/// The width of a mark's frame at a zoom: a sheet pixel's half, at least one pixel.
constexpr int MarkFrameWidth(int zoom) { return zoom < 2 ? 1 : zoom / 2; }

}  // namespace glyphkiln
