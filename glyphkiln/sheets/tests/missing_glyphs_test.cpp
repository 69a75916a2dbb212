#include "glyphkiln/sheets/missing_glyphs.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRawFont>
#include <algorithm>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/special_chars.h"
#include "platform/gbk.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/scripted_prompts.h"
#include "sheet_fixtures.h"

namespace glyphkiln {
namespace {

// A face without Chinese glyphs and one with them, both installed by tools/packages.sh.
const QString kLatinFace = QStringLiteral("DejaVu Sans");
const QString kChineseFace = QStringLiteral("WenQuanYi Micro Hei");

class MissingGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& face : {kLatinFace, kChineseFace})
            if (InstalledFamily(face).isEmpty())
                GTEST_SKIP() << face.toStdString() << " is not installed";
        style = testing::TestStyle();
        style.glyphFont = GlyphFont(kLatinFace, kDefaultGlyphPixels);
        style.punctuationFont = GlyphFont(kChineseFace, kDefaultGlyphPixels);
        style.youYuanFace = kChineseFace;
    }

    std::vector<MissingGlyph> Find(const std::vector<std::string>& rows) {
        return FindMissingGlyphs(chartable::CharTable(rows), style);
    }

    GlyphStyle style;
};

std::string Row(const char* key, const QString& value) {
    return key + ("=" + platform::Gbk(value));
}

TEST_F(MissingGlyphsTest, CountsWhatTheDrawingFontLacksWithTheFaceThatDrawsItInstead) {
    style.variant = Variant::FullInYouYuan;
    const std::vector<MissingGlyph> missing = Find({
        Row("C000", QStringLiteral("云")),   // Chinese in a Latin font: the Chinese face draws it
        Row("C001", QStringLiteral("A")),    // in the glyph font
        Row("C002", QStringLiteral("，")),   // punctuation, in the Chinese punctuation font
        Row("C003", QStringLiteral("窳")),   // drawn as 晄 in the face of "幼圆", which has it
        Row("C004", QStringLiteral("Z蒂")),  // a row of two characters: only the second is missing
        "C005=\xAA\xA1",                     // GBK's user-defined area: AR PL UKai alone has it
        "C006=\t",                           // a control character needs no glyph
        Row("C00A", QStringLiteral("法")),   // a skip slot is never drawn
        Row("C00B", QStringLiteral("A")),
    });
    ASSERT_EQ(missing.size(), 3u);
    EXPECT_EQ(missing[0].key, "C000");
    EXPECT_EQ(missing[0].code, U'云');
    EXPECT_EQ(missing[0].drawnBy, kChineseFace);
    EXPECT_EQ(missing[1].key, "C004");
    EXPECT_EQ(missing[1].code, U'蒂');
    EXPECT_EQ(missing[1].drawnBy, kChineseFace);
    EXPECT_EQ(missing[2].key, "C005");
    EXPECT_EQ(missing[2].code, char32_t(0xE000));
    EXPECT_EQ(DescribeMissingGlyph(missing[0]),
              QStringLiteral("C000 云 (U+4E91): ") + kChineseFace);
    // Of the faces the test suite installs, only AR PL UKai has the user-defined area.
    const QStringList families = QFontDatabase::families();
    const bool anyFaceHasIt = std::ranges::any_of(families, [](const QString& family) {
        return QRawFont::fromFont(QFont(family)).supportsCharacter(char32_t(0xE000));
    });
    if (anyFaceHasIt) {
        EXPECT_TRUE(QRawFont::fromFont(QFont(missing[2].drawnBy)).supportsCharacter(0xE000u))
            << missing[2].drawnBy.toStdString();
    } else {
        EXPECT_EQ(missing[2].drawnBy, QString());
        EXPECT_EQ(DescribeMissingGlyph(missing[2]), QStringLiteral("C005 \uE000 (U+E000): none"));
    }
}

TEST_F(MissingGlyphsTest, TheWalksEndAndTheChosenVariantDecideWhatIsChecked) {
    // In the glyph font, 晄 is missing like any Chinese character; rows behind the last key that
    // the walk reaches are not drawn. The last row ends the walk at C001.
    style.variant = Variant::Full;
    const std::vector<MissingGlyph> missing =
        Find({Row("C000", QStringLiteral("窳")), Row("C002", QStringLiteral("云")),
              Row("C001", QStringLiteral("A"))});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].code, U'晄');
    EXPECT_TRUE(Find({}).empty());
}

// The sheets end with lead byte CF: a code from D000 on lies below them and is never drawn, so
// the glyph font's lacks there are none, while the sheets' last code is checked.
TEST_F(MissingGlyphsTest, CodesBelowTheSheetsAreNeverChecked) {
    style.variant = Variant::Full;
    EXPECT_TRUE(
        Find({Row("C000", QStringLiteral("A")), Row("D000", QStringLiteral("云"))}).empty());
    const std::vector<MissingGlyph> missing =
        Find({Row("C000", QStringLiteral("A")), Row("CFBF", QStringLiteral("云")),
              Row("D000", QStringLiteral("蒂")), Row("FFBF", QStringLiteral("法"))});
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].key, "CFBF");
}

TEST_F(MissingGlyphsTest, MessageListsTheFirstOnesThenHowManyMore) {
    std::vector<MissingGlyph> missing(23, MissingGlyph{"C000", U'云', kChineseFace});
    const QString fonts = QStringLiteral("Some Face Bold 21 px");
    const QStringList lines =
        MissingGlyphsMessage(missing, fonts, kMissingGlyphsListed).split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 1 + kMissingGlyphsListed + 1);
    EXPECT_TRUE(lines.front().contains(QStringLiteral("23"))) << lines.front().toStdString();
    EXPECT_TRUE(lines.front().contains(fonts)) << lines.front().toStdString();
    EXPECT_EQ(lines[1], DescribeMissingGlyph(missing[0]));
    EXPECT_EQ(lines.back(), QStringLiteral("... and 3 more."));
    EXPECT_EQ(
        MissingGlyphsMessage({missing[0]}, fonts, kMissingGlyphsListed).count(QLatin1Char('\r')),
        1);
    // The details hold every one of them.
    EXPECT_EQ(MissingGlyphsList(missing).split(u'\n').size(), 23);
}

}  // namespace
}  // namespace glyphkiln
