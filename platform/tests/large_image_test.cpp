/*
 * Checks that an image from NewLargeImage can stand in for a plain QImage: same size, format and
 * row length, and the same results when filled, painted, copied and changed. Each case runs the
 * whole sequence on its own image.
 */
#include "platform/large_image.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

struct ImageCase {
    const char* name;
    int width;
    int height;
    QImage::Format format;
};

// GoogleTest finds this by argument type and prints the case name in failure messages.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.name; }

class NewLargeImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(NewLargeImageTest, BehavesAsAPlainImageOfTheSameSizeAndFormat) {
    const ImageCase c = GetParam();
    const QImage plain(c.width, c.height, c.format);
    QImage image = platform::NewLargeImage(c.width, c.height, c.format);
    ASSERT_EQ(image.size(), plain.size());
    ASSERT_EQ(image.format(), plain.format());
    EXPECT_EQ(image.bytesPerLine(), plain.bytesPerLine());

    image.fill(Qt::blue);
    {
        // The inner scope ends the painter before the pixels are read and the image is copied. The
        // rectangle covers x 1 to 3 and y 1 to 2, so (2, 2) is white.
        QPainter painter(&image);
        painter.fillRect(1, 1, 3, 2, Qt::white);
    }
    const QPoint corner(c.width - 1, c.height - 1);
    EXPECT_EQ(image.pixelColor(corner), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));

    // A copy shares the pixels until one of them changes.
    QImage copy = image;
    copy.setPixelColor(corner, Qt::red);
    EXPECT_EQ(image.pixelColor(corner), QColor(Qt::blue));
    EXPECT_EQ(copy.pixelColor(corner), QColor(Qt::red));
}

// The pixel data takes 4,325,376, 6,341,444 and 13,200 bytes; in the second case, rows of 3003
// bytes are padded to 3004.
INSTANTIATE_TEST_SUITE_P(
    Sizes, NewLargeImageTest,
    ::testing::Values(ImageCase{"GlyphSheet", 256, 4224, QImage::Format_RGB32},
                      ImageCase{"OddRowsOfThreeBytes", 1001, 2111, QImage::Format_RGB888},
                      ImageCase{"SmallerThanAHugePage", 110, 30, QImage::Format_RGB32}),
    [](const ::testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

}  // namespace
