#include "glyphkiln/window/image_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace glyphkiln {

ImageView::ImageView(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {}

void ImageView::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    // Only the exposed part: a sheet is 4224 pixels high and mostly scrolled away.
    painter.drawImage(event->rect().topLeft(), picture_, event->rect());
}

}  // namespace glyphkiln
