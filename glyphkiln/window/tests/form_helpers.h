#pragma once

#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include "glyphkiln/window/radio_group.h"
#include "platform/testing/find_control.h"

namespace glyphkiln::testing {

using platform::testing::Find;

/// Clicks an item of the named radio group with the mouse.
inline void ClickItem(const QWidget& root, const char* group, int item) {
    QTest::mouseClick(Find<RadioGroup>(root, group).Items().at(item), Qt::LeftButton);
}

/// How many pixels of the picture have exactly this colour.
inline int CountPixels(const QImage& picture, QRgb color, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) == color) ++count;
    return count;
}

/// The first row of the picture that holds a pixel of this colour, or -1.
inline int FirstRowWith(const QImage& picture, QRgb color) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) == color) return y;
    return -1;
}

}  // namespace glyphkiln::testing
