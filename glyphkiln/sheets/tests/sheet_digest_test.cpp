// The exported sheets of the sample table must not change by a single byte whatever the drawing
// code does for speed. The digests below come from drawing code known to be right, on Debian 12
// with fonts-wqy-microhei 0.2.0-beta-3.1 (WenQuanYi Micro Hei, installed by tools/packages.sh),
// libfreetype6 2.12.1+dfsg-5+deb12u4 and Qt 6.4.2. Another font, FreeType or Qt rasteriser gives
// other pixels: then make the digests again from the drawing code of a release known to be right,
// never from the code under test.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "platform/font_names.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/scripted_prompts.h"
#include "sheet_fixtures.h"

namespace glyphkiln {
namespace {

const QString kDigestFace = QStringLiteral("WenQuanYi Micro Hei");

struct DigestCase {
    const char* name;
    ShadowMode shadowMode;
    int topMargin;
    bool oddPunctuationFont;  // a bold italic punctuation font of another size, for a second font
    const char* sheetA;       // SHA-256 of "a.bin", hexadecimal
    const char* sheetB;       // SHA-256 of "b.bin"
};

void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

class SheetDigestTest : public ::testing::TestWithParam<DigestCase> {
protected:
    void SetUp() override {
        const DigestCase& c = GetParam();
        style = testing::TestStyle(c.shadowMode);
        // Under any of its names: a Chinese desktop lists the face as "文泉驿微米黑".
        if (platform::EnglishFamilyName(style.youYuanFace) != kDigestFace)
            GTEST_SKIP() << "the digests are those of " << kDigestFace.toStdString() << ", not "
                         << style.youYuanFace.toStdString();
        style.topMargin = c.topMargin;
        if (c.oddPunctuationFont) {
            style.punctuationFont.setPixelSize(17);
            style.punctuationFont.setBold(true);
            style.punctuationFont.setItalic(true);
        }
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), dir.filePath("ffff.tbl")));
    }

    std::string DigestOf(const QString& name) const {
        const std::string bytes = platform::testing::ReadFixture(dir.filePath(name));
        return QCryptographicHash::hash(QByteArrayView(bytes.data(), qsizetype(bytes.size())),
                                        QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    }

    GlyphStyle style;
    QTemporaryDir dir;
    platform::testing::ScriptedPrompts prompts;
};

TEST_P(SheetDigestTest, SampleTableExportsTheSameBytesOnFirstBuildAndRebuild) {
    const DigestCase c = GetParam();
    SheetBuilder builder;
    // The first build rasterises every character; the second draws from what the painter holds.
    for (const char* build : {"first build", "rebuild"}) {
        SCOPED_TRACE(build);
        builder.BuildSheets(style, dir.path(), prompts);
        EXPECT_EQ(DigestOf("a.bin"), c.sheetA);
        EXPECT_EQ(DigestOf("b.bin"), c.sheetB);
    }
}

// A command's builder draws the sheets strip by strip, never whole: the same bytes.
TEST_P(SheetDigestTest, WriteOnlyBuilderExportsTheSameBytes) {
    const DigestCase c = GetParam();
    CachedTextPainter painter;
    SheetBuilder builder(painter, SheetBuilder::WriteOnly{});
    builder.BuildSheets(style, dir.path(), prompts);
    EXPECT_EQ(DigestOf("a.bin"), c.sheetA);
    EXPECT_EQ(DigestOf("b.bin"), c.sheetB);
    EXPECT_TRUE(builder.SheetImages().a.isNull() && builder.SheetImages().b.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    SampleTable, SheetDigestTest,
    ::testing::Values(
        DigestCase{"NoShadowMargin0", ShadowMode::None, 0, false,
                   "5dea7e00b29672601ad454d007eb9c5e7fed3f865ae3ef0ac92adaa75e72ada1",
                   "b50e010524f34ab8061da1f5ff4db1a5dc574be0be61d55c3dfe0d69cc455529"},
        DigestCase{"NoShadowMargin2", ShadowMode::None, 2, false,
                   "6228e130a28fb63cf9de5bc9a85d34273da7108afbd53432690644373eef5823",
                   "b78c279fcab8fae1496c4815c796b46b858ababf8c93121052a6afd55a53e520"},
        DigestCase{"ShadowAMargin0", ShadowMode::A, 0, false,
                   "8906c0d1d6af39bab6580079574dd4fa7e1d1ea4631fc99d532948c26c036305",
                   "f996e11a3aa94f1cedbf4b4a7450b539a3e2015d1ac781325a1779088248f886"},
        DigestCase{"ShadowAMargin2", ShadowMode::A, 2, false,
                   "91c3f660d8e3e64716cb78e5a8da1be35687bdc11b8e47cb13479c4f77b81cb7",
                   "730b5af43afd480e1e1efc81208599ce4c278b6d1606174a44ad847172934983"},
        DigestCase{"ShadowDMargin0", ShadowMode::D, 0, false,
                   "85340bb6a7c9dd9208dcca295ef3dea6fef970ffc038f3f03ea2a418e0631f5e",
                   "60d415fdd95b17b48afe5d1571d1afb5270f11b326a70c18f58541e023cf283b"},
        DigestCase{"ShadowDMargin2", ShadowMode::D, 2, false,
                   "9f9e95111d5a7519436b19d5caab745fd86aaf5f2bbbd40b944f2c9fa7233db0",
                   "50e56c6a4634153ac31da941bbd793a4e245d710eb59898526f39d0b4201c8d3"},
        DigestCase{"ShadowFMargin4OddPunctuationFont", ShadowMode::F, 4, true,
                   "5bd59f1261e74726776be3b617d109d5ed7981af14a633953ac8122124dce1b4",
                   "1cb0376b227523eb040d3917a4bbf1bc5cafda75f5d70bbad969b9c8a5a9b418"}),
    [](const ::testing::TestParamInfo<DigestCase>& info) { return info.param.name; });

}  // namespace
}  // namespace glyphkiln
