/*
 * Asks the font database whether the resolved face supports Simplified Chinese, so no particular
 * face name is expected, then builds the default font on that face and checks its family, size and
 * plainness.
 */
#include "glyphkiln/sheets/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

#include "platform/testing/qt_printers.h"

namespace glyphkiln {
namespace {

TEST(Fonts, YouYuanStandInCoversSimplifiedChineseAndTheDefaultIs21PixelsPlain) {
    const QString face = ResolveYouYuanFace();
    EXPECT_TRUE(QFontDatabase::writingSystems(face).contains(QFontDatabase::SimplifiedChinese))
        << face.toStdString();
    const QFont font = DefaultGlyphFont(face);
    EXPECT_EQ(font.family(), face);
    EXPECT_EQ(font.pixelSize(), 21);
    EXPECT_FALSE(font.bold() || font.italic() || font.underline() || font.strikeOut());
}

}  // namespace
}  // namespace glyphkiln
