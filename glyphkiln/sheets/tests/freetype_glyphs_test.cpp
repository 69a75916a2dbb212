#include "glyphkiln/sheets/freetype_glyphs.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <QFont>
#include <QString>
#include <vector>

#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/text_painter.h"

namespace glyphkiln {
namespace {

enum class Size { Pixels, Points };

struct FaceCase {
    const char* name;
    const char* family;
    int size;
    Size unit;
    QFont::Weight weight;
    QFont::Style style;
    bool noAntialias;
    const char16_t* extraTexts;  // besides the run of common characters, separated by spaces
    bool latinRun;               // the run is Latin letters rather than hanzi
    bool drawnByFreeType;        // whether FreeType draws single glyphs straight
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

QFont FontOf(const FaceCase& c, const QString& family) {
    QFont font(family);
    if (c.unit == Size::Pixels)
        font.setPixelSize(c.size);
    else
        font.setPointSize(c.size);
    font.setWeight(c.weight);
    font.setStyle(c.style);
    if (c.noAntialias) font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

std::vector<QString> TextsOf(const FaceCase& c) {
    std::vector<QString> texts;
    // Enough single glyphs that some are left once the proof has compared its few.
    if (c.latinRun) {
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) texts.push_back(QString(letter));
        for (char16_t letter = u'a'; letter <= u'z'; ++letter) texts.push_back(QString(letter));
    } else {
        for (int i = 0; i < 40; ++i) texts.push_back(QString(QChar(char16_t(0x4E00 + 211 * i))));
    }
    for (const QString& extra : QString::fromUtf16(c.extraTexts).split(u' ', Qt::SkipEmptyParts))
        texts.push_back(extra);
    return texts;
}

// Every mask Prepare holds for the texts is the one Qt's painter draws, whichever path drew it;
// FreeType draws some of them exactly when `drawnByFreeType`.
void ExpectQtsMasks(const QFont& font, const std::vector<QString>& texts, bool drawnByFreeType) {
    std::vector<TextRequest> requests;
    for (const QString& text : texts) requests.push_back({font, text});
    CachedTextPainter painter;
    painter.Prepare(requests);
    if (drawnByFreeType)
        EXPECT_GT(painter.DrawnByFreeType(), 0u);
    else
        EXPECT_EQ(painter.DrawnByFreeType(), 0u);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const CoverageMask* held = painter.HeldMask(font, text);
        ASSERT_NE(held, nullptr);
        const CoverageMask qt = QtCoverageMask(font, text);
        EXPECT_EQ(held->left, qt.left);
        EXPECT_EQ(held->top, qt.top);
        EXPECT_EQ(held->width, qt.width);
        EXPECT_EQ(held->height, qt.height);
        EXPECT_EQ(held->coverage, qt.coverage);
    }
}

class FreeTypeGlyphsTest : public ::testing::TestWithParam<FaceCase> {};

// FreeType draws the single glyphs of the fonts where nothing can differ, and none of the others.
TEST_P(FreeTypeGlyphsTest, PreparedMasksAreQtsAndFreeTypeDrawsOnlyTheProvenFonts) {
    const FaceCase c = GetParam();
    const QString family = InstalledFamily(QString::fromUtf8(c.family));
    if (family.isEmpty()) GTEST_SKIP() << c.family << " is not installed";
    ExpectQtsMasks(FontOf(c, family), TextsOf(c), c.drawnByFreeType);
}

// A rendering setting of fontconfig for one size of a face, which Qt's engine and the FreeType
// path both read.
struct SettingCase {
    const char* name;
    // A size no other test of the program draws the face at: Qt's engine for a size reads the
    // settings once, and the setting must reach no other test.
    int pixels;
    const char* rule;  // the match's further tests and its edits
    bool drawnByFreeType;
    const char* target = "font";  // the rule's target: the font matched, or the pattern asked
};

void PrintTo(const SettingCase& c, std::ostream* os) { *os << c.name; }

class FontconfigSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(FontconfigSettingTest, FreeTypeLoadsTheGlyphsAsQtsSettingsSay) {
    const SettingCase c = GetParam();
    const QString family = InstalledFamily(QStringLiteral("WenQuanYi Micro Hei"));
    if (family.isEmpty()) GTEST_SKIP() << "WenQuanYi Micro Hei is not installed";
    const QByteArray rule =
        QStringLiteral(
            "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
            "<fontconfig><match target=\"%4\">"
            "<test name=\"family\"><string>%1</string></test>"
            "<test name=\"pixelsize\" compare=\"eq\"><double>%2</double></test>%3"
            "</match></fontconfig>")
            .arg(family)
            .arg(c.pixels)
            .arg(QString::fromUtf8(c.rule), QString::fromUtf8(c.target))
            .toUtf8();
    ASSERT_TRUE(FcConfigParseAndLoadFromMemory(
        FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(rule.constData()), FcTrue));
    QFont font(family);
    font.setPixelSize(c.pixels);
    std::vector<QString> texts;
    for (int i = 0; i < 24; ++i) texts.push_back(QString(QChar(char16_t(0x4E00 + 389 * i))));
    ExpectQtsMasks(font, texts, c.drawnByFreeType);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FontconfigSettingTest,
    ::testing::Values(
        SettingCase{"NoHinting", 41,
                    "<edit name=\"hintstyle\" mode=\"assign\"><const>hintnone</const></edit>",
                    true},
        SettingCase{"MediumHinting", 43,
                    "<edit name=\"hintstyle\" mode=\"assign\"><const>hintmedium</const></edit>",
                    true},
        SettingCase{"FullHinting", 45,
                    "<edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>",
                    true},
        // Full hinting, where the face's own hints and the auto-hinter differ.
        SettingCase{"AutoHinter", 47,
                    "<edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>"
                    "<edit name=\"autohint\" mode=\"assign\"><bool>true</bool></edit>",
                    true},
        SettingCase{"Unsmoothed", 49,
                    "<edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>", false},
        SettingCase{"Emboldened", 51,
                    "<edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit>", false},
        SettingCase{"SubpixelSmoothing", 53,
                    "<edit name=\"rgba\" mode=\"assign\"><const>rgb</const></edit>", false},
        // A rule on the face's index in the pattern asked for: Qt's pattern names the index and
        // the one the FreeType path reads its settings from does not, so the two draw apart
        // unseen by the settings check. The proof's comparison keeps the font with Qt.
        SettingCase{"RuleOnlyQtsPatternMeets", 55,
                    "<test name=\"index\" compare=\"eq\"><int>0</int></test>"
                    "<edit name=\"hintstyle\" mode=\"assign\"><const>hintnone</const></edit>",
                    false, "pattern"}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

// Its messages are for whoever asks for them: a build says nothing more on its standard error.
TEST(FreeTypeCategoryTest, DebugMessagesAreOffUnlessAskedFor) {
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) GTEST_SKIP() << "logging rules are set";
    EXPECT_FALSE(freetypeCategory().isDebugEnabled());
    EXPECT_TRUE(freetypeCategory().isWarningEnabled());
}

constexpr auto kPx = Size::Pixels;
constexpr auto kNormal = QFont::Normal;
constexpr auto kUpright = QFont::StyleNormal;

INSTANTIATE_TEST_SUITE_P(
    Fonts, FreeTypeGlyphsTest,
    ::testing::Values(
        // Blanks, punctuation, a character every suite face lacks (drawn by a fallback face), a
        // surrogate pair and texts of several glyphs ride along.
        FaceCase{"MicroHei21", "WenQuanYi Micro Hei", 21, kPx, kNormal, kUpright, false,
                 u"  ， 。 a 田a, \U0001F600 \u0E01 \u3000", false, true},
        FaceCase{"MicroHei12", "WenQuanYi Micro Hei", 12, kPx, kNormal, kUpright, false, u"g",
                 false, true},
        FaceCase{"MicroHeiBold", "WenQuanYi Micro Hei", 21, kPx, QFont::Bold, kUpright, false, u"a",
                 false, false},
        FaceCase{"MicroHeiItalic", "WenQuanYi Micro Hei", 21, kPx, kNormal, QFont::StyleItalic,
                 false, u"a", false, false},
        FaceCase{"MicroHeiOblique", "WenQuanYi Micro Hei", 21, kPx, kNormal, QFont::StyleOblique,
                 false, u"a", false, false},
        FaceCase{"MicroHeiUnsmoothed", "WenQuanYi Micro Hei", 21, kPx, kNormal, kUpright, true,
                 u"a", false, false},
        // 16 points on a 96 dpi image: Qt's engine draws 21 pixels.
        FaceCase{"MicroHeiPoints", "WenQuanYi Micro Hei", 16, Size::Points, kNormal, kUpright,
                 false, u"a", false, true},
        FaceCase{"MicroHeiLarge", "WenQuanYi Micro Hei", 80, kPx, kNormal, kUpright, false, u"a",
                 false, false},
        FaceCase{"NotoSansCjk", "Noto Sans CJK SC", 21, kPx, kNormal, kUpright, false, u"， a",
                 false, true},
        // A bold face of its own: nothing is emboldened.
        FaceCase{"NotoSansCjkBold", "Noto Sans CJK SC", 21, kPx, QFont::Bold, kUpright, false,
                 u"， a", false, true},
        FaceCase{"NotoSerifCjk", "Noto Serif CJK SC", 19, kPx, kNormal, kUpright, false, u"", false,
                 true},
        FaceCase{"UKai", "AR PL UKai CN", 21, kPx, kNormal, kUpright, false, u"", false, true},
        FaceCase{"DejaVuSans", "DejaVu Sans", 17, kPx, kNormal, kUpright, false, u"€ ß 啊", true,
                 true},
        FaceCase{"DejaVuSerifBold", "DejaVu Serif", 21, kPx, QFont::Bold, kUpright, false, u"",
                 true, true}),
    [](const ::testing::TestParamInfo<FaceCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glyphkiln
