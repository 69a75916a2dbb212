// The settings file: its text written directly, the same in every UI language, and read back
// from the bytes, also as files written by earlier versions (through Qt's INI writer) hold it.
#include "glyphkiln/sheets/build_settings.h"

#include <gtest/gtest.h>

#include <QStringEncoder>

#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/ini_text.h"
#include "platform/font_names.h"
#include "platform/gbk.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

GlyphStyle StyleIn(const QString& family, int pixels = kDefaultGlyphPixels) {
    GlyphStyle style;
    style.glyphFont = GlyphFont(family, pixels);
    style.punctuationFont = style.glyphFont;
    return style;
}

// The text the README shows: the start-up settings, as earlier versions wrote them too.
constexpr char kStartUpText[] =
    "[drawing]\nmargin=0\nshadow=D\nvariant=simple\n\n"
    "[glyph]\nfamily=WenQuanYi Micro Hei\npixelSize=21\nstyle=Regular\n\n"
    "[punctuation]\nfamily=WenQuanYi Micro Hei\npixelSize=21\nstyle=Regular\n";

TEST(SettingsText, WritesTheFamilysEnglishNameWhicheverNameTheFontCarries) {
    ASSERT_FALSE(InstalledFamily(u"WenQuanYi Micro Hei"_s).isEmpty());
    // A Chinese desktop's Qt names the face "文泉驿微米黑", a Taiwanese one "文泉驛微米黑".
    for (const QString& name :
         {u"WenQuanYi Micro Hei"_s, u"文泉驿微米黑"_s, u"文泉驛微米黑"_s, u"wenquanyi micro hei"_s})
        EXPECT_EQ(SettingsText(StyleIn(name)), kStartUpText) << name.toStdString();
}

TEST(EnglishFamilyName, KeepsAnEnglishNameAndGivesNothingForAnUninstalledOne) {
    EXPECT_EQ(platform::EnglishFamilyName(u"Noto Sans CJK SC"_s), u"Noto Sans CJK SC"_s);
    EXPECT_EQ(platform::EnglishFamilyName(u"文泉驿微米黑"_s), u"WenQuanYi Micro Hei"_s);
    EXPECT_EQ(platform::EnglishFamilyName(u"No Such Family Anywhere"_s), QString());
}

TEST(ApplySettingsText, ReadsWhatItWroteAndAnyNameOfTheFamily) {
    GlyphStyle written = StyleIn(u"Noto Sans CJK SC"_s, 18);
    written.punctuationFont = GlyphFont(u"WenQuanYi Micro Hei"_s, 26);
    written.shadowMode = ShadowMode::A;
    written.topMargin = 3;
    written.variant = Variant::Full;
    GlyphStyle read = StyleIn(u"WenQuanYi Micro Hei"_s);
    ApplySettingsText(SettingsText(written), u"glyphkiln.ini"_s, read);
    EXPECT_EQ(SettingsText(read), SettingsText(written));
    EXPECT_EQ(read.glyphFont.pixelSize(), 18);
    EXPECT_EQ(read.punctuationFont.pixelSize(), 26);

    // A file from a Chinese desktop, as the versions before this one wrote it.
    std::string chinese = kStartUpText;
    chinese.replace(chinese.find("WenQuanYi Micro Hei"), 19, "文泉驿微米黑");
    GlyphStyle fromChinese = StyleIn(u"Noto Sans CJK SC"_s);
    ApplySettingsText(chinese, u"glyphkiln.ini"_s, fromChinese);
    EXPECT_EQ(SettingsText(fromChinese), kStartUpText);
}

// The text in another encoding, as an editor saves it; with its byte-order mark where asked.
std::string Encoded(QStringConverter::Encoding encoding, const QString& text, bool mark) {
    QStringEncoder encoder(
        encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return QByteArray(encoder.encode(text)).toStdString();
}

std::string Gbk(const QString& text) { return *platform::QStringToGbk(text); }

TEST(ApplySettingsText, TakesWhatQtsIniWriterWroteAndLeavesAbsentKeysAlone) {
    const struct {
        const char* name;
        std::string text;
        int glyphPixels;
        int punctuationPixels;
        int margin;
    } cases[] = {
        // Without [punctuation], punctuation is drawn in the glyph font, as the window does.
        {"NoPunctuationGroup", "[glyph]\nfamily=WenQuanYi Micro Hei\npixelSize=19\n", 19, 19, 0},
        {"CrLfAndByteOrderMark", "\xEF\xBB\xBF[drawing]\r\nmargin=2\r\n", 21, 21, 2},
        {"QuotedAndCommented",
         "; by hand\n[glyph]\nfamily=\"WenQuanYi Micro Hei\" ; the team's\npixelSize = 20\n", 20,
         20, 0},
        {"EscapedCharacter", "[glyph]\nfamily=WenQuanYi\\x20Micro Hei\n", 21, 21, 0},
        {"Empty", "", 21, 21, 0},
        {"CarriageReturnsOnly", "[drawing]\rmargin=3\r[glyph]\rpixelSize=20\r", 20, 20, 3},
        // As a Windows editor saves it: Notepad's "Unicode" (UTF-16 with its mark), or the code
        // page of a Chinese Windows, in which the family's Chinese name is GBK.
        {"Utf16WithByteOrderMark",
         Encoded(QStringConverter::Utf16LE,
                 u"[drawing]\r\nmargin=2\r\n[glyph]\r\nfamily=文泉驿微米黑\r\n"_s, true),
         21, 21, 2},
        {"Utf16BigEndianWithByteOrderMark",
         Encoded(QStringConverter::Utf16BE, u"[drawing]\nmargin=4\n"_s, true), 21, 21, 4},
        {"Gbk", "[glyph]\r\nfamily=" + Gbk(u"文泉驿微米黑"_s) + "\r\npixelSize=18\r\n", 18, 18, 0},
    };
    for (const auto& c : cases) {
        GlyphStyle style = StyleIn(u"WenQuanYi Micro Hei"_s);
        ApplySettingsText(c.text, u"glyphkiln.ini"_s, style);
        EXPECT_EQ(style.glyphFont.pixelSize(), c.glyphPixels) << c.name;
        EXPECT_EQ(style.punctuationFont.pixelSize(), c.punctuationPixels) << c.name;
        EXPECT_EQ(style.topMargin, c.margin) << c.name;
        EXPECT_EQ(InstalledFamily(style.glyphFont.family()),
                  InstalledFamily(u"WenQuanYi Micro Hei"_s))
            << c.name;
    }
}

TEST(ApplySettingsText, RefusesAValueNoBuildCanUseNamingTheFileAndTheKey) {
    const std::u16string utf16 = u"\uFEFF[drawing]\n<<<<<<< HEAD\nmargin=0\n";
    const struct {
        std::string text;
        const char* key;
    } cases[] = {
        {"[drawing]\nmargin=9\n", "drawing/margin"},
        {"[drawing]\nshadow=G\n", "drawing/shadow"},
        {"[glyph]\nfamily=No Such Family Anywhere\n", "glyph/family"},
        {"[punctuation]\npixelSize=big\n", "punctuation/pixelSize"},
        // A merge's conflict, named by its line: the key would otherwise take the later side.
        {"[drawing]\n<<<<<<< HEAD\nmargin=0\n=======\nmargin=2\n>>>>>>> theirs\n", "line 2"},
        {"[drawing]\r\nmargin=0\r\n=======\r\nmargin=2\r\n", "line 3"},
        {"[drawing]\rmargin=0\r>>>>>>> theirs\r", "line 3"},  // lines ended as old Macs end them
        {std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2), "line 2"},
    };
    for (const auto& c : cases) {
        GlyphStyle style = StyleIn(u"WenQuanYi Micro Hei"_s);
        const QString text = platform::testing::ErrorText(
            [&] { ApplySettingsText(c.text, u"/game/glyphkiln.ini"_s, style); });
        EXPECT_TRUE(text.contains(u"/game/glyphkiln.ini"_s) &&
                    text.contains(QString::fromLatin1(c.key)))
            << c.text << ": " << text.toStdString();
    }
}

TEST(IniText, QuotesWhatWouldNotReadBackAndReadsItBack) {
    const QString values[] = {u"plain"_s,      u" leading"_s,    u"a;b"_s,
                              u"say \"hi\""_s, u"back\\slash"_s, u"a,b"_s,
                              u"#hash"_s,      u"字体"_s,        u"tab\there"_s};
    std::vector<IniGroup> groups{{u"g"_s, {}}};
    for (int i = 0; i < int(std::size(values)); ++i)
        groups[0].values.emplace_back(u"k%1"_s.arg(i), values[i]);
    const IniGroups read = ParseIniText(IniText(groups));
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(read.at(u"g"_s).at(u"k%1"_s.arg(i)), values[i]);
    EXPECT_EQ(IniText({{u"g"_s, {{u"k"_s, u"plain"_s}}}}), "[g]\nk=plain\n");
}

TEST(ParseIniText, ReadsALoneSurrogateAsTheReplacementCharacterSoItWritesBack) {
    const std::u16string utf16 =
        u"\uFEFF[g]\nraw=a\xD800"
        u"b\n";
    const std::string fromUtf16(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2);
    const struct {
        const char* name;
        std::string text;
        QString value;
    } cases[] = {
        {"EscapedLoneHigh", "[g]\nk=a\\xD800b\n", u"a\uFFFDb"_s},
        {"EscapedLoneLowAtEnd", "[g]\nk=a\\xdc00\n", u"a\uFFFD"_s},
        {"EscapedPair", "[g]\nk=\\xD83D\\xDE00\n", u"\U0001F600"_s},
        {"Utf16LoneHigh", fromUtf16, u"a\uFFFDb"_s},
    };
    for (const auto& c : cases) {
        const IniGroups read = ParseIniText(c.text);
        ASSERT_EQ(read.count(u"g"_s), 1u) << c.name;
        EXPECT_EQ(read.at(u"g"_s).begin()->second, c.value) << c.name;
        std::vector<IniGroup> written{{u"g"_s, {read.at(u"g"_s).begin(), read.at(u"g"_s).end()}}};
        EXPECT_EQ(ParseIniText(IniText(written)), read) << c.name;
    }
}

}  // namespace
}  // namespace glyphkiln
