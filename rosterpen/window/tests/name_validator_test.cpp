/*
 * Checks what a name box keeps and how it explains a refusal. Parameterized cases send key events
 * to a QLineEdit and compare the text that stays, while other tests call RefusalOf and validate
 * directly. The interface language outlives a test: the Chinese fixture switches it and then
 * restores English, which the English test counts on because it sets no language itself.
 */
#include "rosterpen/window/name_validator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "i18n/language.h"
#include "platform/testing/qt_printers.h"

namespace rosterpen {
namespace {

// The label becomes part of the test's name, so it must be unique and hold only ASCII letters,
// digits and underscores.
struct TypingCase {
    const char* label;
    const char* typed;  // UTF-8
    const char* kept;
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.label; }

class NameEditTyping : public ::testing::TestWithParam<TypingCase> {};

TEST_P(NameEditTyping, KeepsOnlyDoubleByteCharactersThatFitTenGbkBytes) {
    QLineEdit edit;
    // This limit counts UTF-16 units, not GBK bytes: the case with eight hanzi would fit, so
    // stopping at five is the validator's doing.
    edit.setMaxLength(10);
    edit.setValidator(new NameValidator(&edit));
    // One key press per character, as a keyboard or an input method delivers it.
    const QString typed = QString::fromUtf8(GetParam().typed);
    for (qsizetype i = 0; i < typed.size(); ++i) {
        // A character outside the BMP is two QChars and must arrive in one event. In 云한😀王 the
        // emoji starts at index 2, so i moves to 3 and the loop's increment lands on 王 at 4.
        const qsizetype length = typed[i].isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, length));
        QApplication::sendEvent(&edit, &press);
        i += length - 1;
    }
    EXPECT_EQ(edit.text(), QString::fromUtf8(GetParam().kept));
}

// A refused key leaves the box as it was and later keys still count, so 王 is kept after two
// refusals.
INSTANTIATE_TEST_SUITE_P(
    NameValidator, NameEditTyping,
    ::testing::Values(TypingCase{"FiveChineseCharacters", "克劳德史特", "克劳德史特"},
                      TypingCase{"NoSixthChineseCharacter", "一二三四五六七八", "一二三四五"},
                      TypingCase{"NoLatinLettersDigitsOrBlanks", "Cloud 7", ""},
                      TypingCase{"LatinAmongChineseCharacters", "克a劳1德", "克劳德"},
                      TypingCase{"FullWidthLetters", "ＣＤ云７", "ＣＤ云７"},
                      TypingCase{"NoCharacterWithoutAGbkCode", "云한😀王", "云王"}),
    [](const auto& info) { return std::string(info.param.label); });

// The hints as a Chinese desktop shows them.
class ChineseNameValidator : public ::testing::Test {
protected:
    void SetUp() override {
        i18n::UseLanguage(i18n::Language::Chinese, i18n::QtTranslationsFolder());
    }
    void TearDown() override {
        i18n::UseLanguage(i18n::Language::English, i18n::QtTranslationsFolder());
    }
};

TEST_F(ChineseNameValidator, NamesTheRefusedCharacterAndItsFullWidthForm) {
    const struct {
        const char* text;  // UTF-8
        const char* hint;
    } cases[] = {
        {"云A", "“A”不是中文字符，请写成全角形式“Ａ”"},
        {"7", "“7”不是中文字符，请写成全角形式“７”"},
        {"云 ", "“ ”不是中文字符，请写成全角形式“\u3000”"},
        {"云\t", "“\t”不是中文字符"},
        {"云한", "“한”没有 GBK 编码，不能用在名字里"},
        {"ｶ", "“ｶ”没有 GBK 编码，不能用在名字里，请写成全角形式“カ”"},
        {"云ｶﾞ", "“ｶﾞ”没有 GBK 编码，不能用在名字里，请写成全角形式“ガ”"},
        {"ｰ", "“ｰ”没有 GBK 编码，不能用在名字里，请写成全角形式“ー”"},
        {"ﾞ", "“ﾞ”没有 GBK 编码，不能用在名字里"},  // its full-width form is a bare mark
        {"ﾡ", "“ﾡ”没有 GBK 编码，不能用在名字里"},  // half-width Hangul: GBK has no full form
        {"云😀", "“😀”没有 GBK 编码，不能用在名字里"},
        {"一二三四五六", "名字最多 5 个汉字"},
        {"一二三", ""},
    };
    // The hint quotes just the refused character, even one of two code points: ｶﾞ is quoted whole
    // and mapped to the single ガ. An empty hint means the text is accepted.
    for (const auto& c : cases) {
        EXPECT_EQ(NameValidator::RefusalOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.hint))
            << c.text;
    }
    // A box showing the game's Latin name: what was typed is named first.
    const struct {
        const char* text;
        const char* hint;
    } overLatin[] = {
        {"Barretｶ", "“ｶ”没有 GBK 编码，不能用在名字里，请写成全角形式“カ”"},
        {"Ba云rret", "“Barret”含有游戏自带的拉丁字母，方框显示它时原样保留；要改名请先清空方框"},
        {"Barre", "“Barret”含有游戏自带的拉丁字母，方框显示它时原样保留；要改名请先清空方框"},
        {"Barretx", "“x”不是中文字符，请写成全角形式“ｘ”"},
        {"巴雷特", ""},
    };
    for (const auto& c : overLatin) {
        // The second argument is the name the box shows. Inserting 云 or dropping the last letter
        // gives the hint about Barret, but an added x or ｶ is itself named; 巴雷特 replaces the whole
        // name and passes.
        EXPECT_EQ(NameValidator::RefusalOf(QString::fromUtf8(c.text), QStringLiteral("Barret")),
                  QString::fromUtf8(c.hint))
            << c.text;
    }
    // A refused keystroke says why, once.
    QLineEdit edit;
    auto* validator = new NameValidator(&edit);
    edit.setValidator(validator);
    QStringList hints;
    QObject::connect(validator, &NameValidator::refused,
                     [&](const QString& hint) { hints << hint; });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(&edit, &press);
    EXPECT_EQ(edit.text(), QString());
    // Comparing the whole list also catches a second emission for the same key.
    EXPECT_EQ(hints, QStringList{QString::fromUtf8("“b”不是中文字符，请写成全角形式“ｂ”")});
}

TEST(NameValidator, SpeaksEnglishOnAnEnglishDesktop) {
    EXPECT_EQ(NameValidator::RefusalOf(QStringLiteral("云A")),
              QString::fromUtf8("\"A\" is not a Chinese character; write it in its full-width "
                                "form \"Ａ\""));
}

TEST(NameValidator, RefusesAPastedNameThatDoesNotFit) {
    const NameValidator validator;
    int pos = 0;
    QString fits = QString::fromUtf8("一二三四五");
    QString tooLong = QString::fromUtf8("一二三四五六");
    QString latin = QString::fromUtf8("云A");
    QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    // Five hanzi take exactly ten GBK bytes and pass; a sixth makes twelve.
    EXPECT_EQ(validator.validate(fits, pos), QValidator::Acceptable);
    EXPECT_EQ(validator.validate(tooLong, pos), QValidator::Invalid);
    EXPECT_EQ(validator.validate(latin, pos), QValidator::Invalid);
    EXPECT_EQ(validator.validate(withNul, pos), QValidator::Invalid);
    // validate takes its text by non-const reference, so the loop copies each item into a
    // variable.
    for (QString lineBreak : {QStringLiteral("a\rb"), QStringLiteral("a\nb")})
        EXPECT_EQ(validator.validate(lineBreak, pos), QValidator::Invalid);
}

}  // namespace
}  // namespace rosterpen
