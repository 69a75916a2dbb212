/*
 * Checks that the right language is picked, that installing it changes both the programs' own
 * texts and Qt's, and that the translations are worded consistently. The choice is tested as a
 * plain table, the installing through a fixture that provokes a refusal and reads a Cancel button.
 * Translators belong to the whole application, so the fixture returns to English after each test.
 * Start-up under a system locale runs in a separate process that prints three lines. The last
 * tests parse the translation and phrase book XML and search the texts for wrong sentence marks
 * and unwanted words.
 */
#include "i18n/language.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "gamefolder/game_path.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "platform/error.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

namespace {

using i18n::Language;

struct LanguageCase {
    const char* label;
    // Most preferred first, as LanguageFor expects; the order decides the result when both English
    // and Chinese are listed.
    QStringList uiLanguages;
    Language expected;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.label; }

class LanguageForTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguageForTest, ChineseOnlyForAChineseLocaleBeforeAnyEnglishOne) {
    EXPECT_EQ(i18n::LanguageFor(GetParam().uiLanguages), GetParam().expected);
}

// The language part of a name decides, whatever its script, region or separator: "zh_TW" and
// "zh-Hant-HK" both give Chinese, and "zu-ZA" does not. German is passed over, so the "zh-CN"
// after it wins, while "en-US" before "zh-CN" settles on English. The labels become test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Locales, LanguageForTest,
    ::testing::Values(
        LanguageCase{"SimplifiedChinese", {"zh-CN", "zh-Hans-CN", "zh"}, Language::Chinese},
        LanguageCase{"TaiwanWithUnderscore", {"zh_TW"}, Language::Chinese},
        LanguageCase{"TraditionalHongKong", {"zh-Hant-HK"}, Language::Chinese},
        LanguageCase{"CLocale", {"C"}, Language::English},
        LanguageCase{"EnglishBeforeChinese", {"en-US", "zh-CN"}, Language::English},
        LanguageCase{"UntranslatedBeforeChinese", {"de-DE", "de", "zh-CN"}, Language::Chinese},
        LanguageCase{"OnlyUntranslated", {"fr-FR", "ja-JP"}, Language::English},
        LanguageCase{"ZuluIsNotChinese", {"zu-ZA"}, Language::English},
        LanguageCase{"NoLanguages", {}, Language::English}),
    [](const auto& info) { return std::string(info.param.label); });

// Qt's wording, not ours: it appears only when qtbase_zh_CN.qm is loaded, which makes it the sign
// that Qt's own texts were translated.
constexpr char kChineseCancel[] = "取消";

// The box is built anew on each call, so its text comes from the translators installed at that
// moment. Being a widget, it needs a QApplication to exist.
QString CancelButtonText() {
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    return buttons.button(QDialogButtonBox::Cancel)->text();
}

// A game folder whose "FF7.exe" is too short for the spacing offsets, and the refusal it gets.
class Translations : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The file is closed, and its two bytes
    // written out, when `executable` goes out of scope, before a test reads it.
    void SetUp() override {
        ASSERT_TRUE(game.isValid());
        QFile executable(game.filePath(QString::fromLatin1(gamefolder::kExecutableFile)));
        ASSERT_TRUE(executable.open(QIODevice::WriteOnly));
        ASSERT_EQ(executable.write("MZ"), 2);
    }
    // Runs after a failed test too, so a Chinese translator does not leak into the tests that
    // follow in this process.
    void TearDown() override { i18n::UseLanguage(Language::English, i18n::QtTranslationsFolder()); }

    // Provokes the error afresh on each call, so it is worded in the language in force at that
    // moment. Call it after UseLanguage.
    QString Refusal() const {
        return platform::testing::ErrorText([&] { glyphkiln::PatchMenuSpacing(game.path(), 0); });
    }
    // The form in which the refusal names the file: absolute, with symbolic links left unresolved.
    QString ExecutablePath() const {
        return QFileInfo(game.filePath(QString::fromLatin1(gamefolder::kExecutableFile)))
            .absoluteFilePath();
    }

    // Each test gets its own fixture and so its own folder, which is deleted with it.
    QTemporaryDir game;
};

TEST_F(Translations, ChineseTranslatesOurTextsAndQtsDialogs) {
    const i18n::Installed installed =
        i18n::UseLanguage(Language::Chinese, i18n::QtTranslationsFolder());
    EXPECT_TRUE(installed.ownTexts);
    // This depends on the machine: Qt's Chinese translation must be installed in Qt's own folder.
    // The programs' own texts are embedded and need no file.
    EXPECT_TRUE(installed.qtTexts)
        << "qtbase_zh_CN.qm not in " << i18n::QtTranslationsFolder().toStdString();
    // A byte at offset n exists only in a file of at least n + 1 bytes, hence the + 1. The two
    // arg() calls fill %1 with the path and then %2 with that size.
    EXPECT_EQ(Refusal(),
              QStringLiteral("“%1”只有 2 字节，短于它的间距字节所需的 %2 字节；它不是游戏"
                             "的可执行文件")
                  .arg(ExecutablePath())
                  .arg(glyphkiln::kMenuOffset + 1));
    EXPECT_EQ(CancelButtonText(), kChineseCancel);
}

TEST_F(Translations, WithoutQtsTranslationOurTextsAreChineseAndQtsStayEnglish) {
    // A folder without qtbase_zh_CN.qm stands for a system where Qt's translations are not
    // installed.
    const QTemporaryDir emptyFolder;
    const i18n::Installed installed = i18n::UseLanguage(Language::Chinese, emptyFolder.path());
    EXPECT_TRUE(installed.ownTexts);
    EXPECT_FALSE(installed.qtTexts);
    EXPECT_TRUE(Refusal().contains(QStringLiteral("不是游戏的可执行文件")))
        << Refusal().toStdString();
    EXPECT_EQ(CancelButtonText(), QStringLiteral("Cancel"));
}

TEST_F(Translations, EnglishTakesAnEarlierChineseBackOut) {
    i18n::UseLanguage(Language::Chinese, i18n::QtTranslationsFolder());
    const i18n::Installed installed =
        i18n::UseLanguage(Language::English, i18n::QtTranslationsFolder());
    // Both flags are false although the call succeeded: English is the language of the sources, so
    // there is nothing to install.
    EXPECT_FALSE(installed.ownTexts);
    EXPECT_FALSE(installed.qtTexts);
    EXPECT_EQ(Refusal(), QStringLiteral("\"%1\" is 2 bytes long, shorter than the %2 bytes its "
                                        "spacing bytes need; it is not the game's executable")
                             .arg(ExecutablePath())
                             .arg(glyphkiln::kMenuOffset + 1));
    EXPECT_EQ(CancelButtonText(), QStringLiteral("Cancel"));
}

// A program started under a locale: its lines as language_probe prints them.
QStringList ProbeUnder(const QString& lang) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG. Left in place, a developer's own settings would
    // decide the language instead of the argument.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QStringLiteral("LANG"), lang);
    // Lets the probe create its QApplication and button box on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(LANGUAGE_PROBE), {});
    // The wait is false both when the probe cannot be started and when it runs longer than 30
    // seconds. The empty list returned then stops the caller at its size check.
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0) {
        ADD_FAILURE() << "language_probe under LANG=" << lang.toStdString() << ": "
                      << probe.readAllStandardError().toStdString();
        return {};
    }
    // Skipping empty parts drops the one after the last newline, so three printed lines give three
    // entries. A text printed empty would drop out too and show as a wrong count.
    return QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

TEST(SystemLocale, AChineseLocaleGivesChineseOtherLocalesEnglishAndToolTextsStayAsTheyAre) {
    const QStringList chinese = ProbeUnder(QStringLiteral("zh_CN.UTF-8"));
    const QStringList plain = ProbeUnder(QStringLiteral("C"));
    // Must stay an ASSERT: the lines below index up to 2 and would run past a shorter list.
    ASSERT_EQ(chinese.size(), 3) << chinese.join(u'|').toStdString();
    ASSERT_EQ(plain.size(), 3) << plain.join(u'|').toStdString();

    // The probe replaces its temporary folder with GAME or NOGAME, which gives these texts a fixed
    // path to compare.
    EXPECT_TRUE(chinese[0].startsWith(QStringLiteral("“GAME/FF7.exe”只有 2 字节")))
        << chinese[0].toStdString();
    EXPECT_TRUE(plain[0].startsWith(QStringLiteral("\"GAME/FF7.exe\" is 2 bytes long")))
        << plain[0].toStdString();
    // The words stay English under both locales; only the colon, quotes and full stop around the
    // file change to the Chinese forms.
    EXPECT_EQ(chinese[1], QStringLiteral("File not found：“NOGAME/FF7.exe”。"));
    EXPECT_EQ(plain[1], QStringLiteral("File not found: \"NOGAME/FF7.exe\"."));
    EXPECT_EQ(chinese[2], kChineseCancel);
    EXPECT_EQ(plain[2], QStringLiteral("Cancel"));
}

}  // namespace

namespace {

struct TranslatedText {
    QString source;
    QString translation;  // each plural form of a numerus message counts as one
};

std::vector<TranslatedText> TranslatedTexts() {
    QFile file(QStringLiteral(TRANSLATIONS_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << TRANSLATIONS_FILE;
    std::vector<TranslatedText> texts;
    QXmlStreamReader xml(&file);
    QString source;
    bool numerus = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"message") {
            // Set anew for each message, so a plural message does not affect the plain one after
            // it.
            numerus = xml.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
        } else if (xml.name() == u"source") {
            // Remembered until the next source, because the translations that follow it, several
            // for a plural message, are all paired with it.
            source = xml.readElementText();
        } else if ((xml.name() == u"translation" && !numerus) || xml.name() == u"numerusform") {
            const QString text = xml.readElementText();
            // Texts not yet translated are left out; the test below takes the last character and
            // needs one to be there.
            if (!text.isEmpty()) texts.push_back({source, text});
        }
    }
    // A parse error also ends the loop, so without this check a broken file would pass as a short
    // list. An ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// The full stop an error box or a printed error adds is ASCII: after a Chinese sentence mark it
// would read "。.", and a translation that drops the English sentence mark gets one it lacks.
TEST(TranslatedSentenceMarks, EveryTranslationEndsAsItsSourceAndGetsNoStopAfterAMark) {
    const std::vector<TranslatedText> texts = TranslatedTexts();
    // Keeps the loop below from passing because it had little or nothing to check.
    ASSERT_GT(texts.size(), 100u);
    const QStringList doubled{QStringLiteral("。."), QStringLiteral("！."), QStringLiteral("？.")};
    for (const TranslatedText& t : texts) {
        const QString shown = platform::StandardErrorText(t.translation);
        for (const QString& pair : doubled)
            EXPECT_FALSE(shown.contains(pair)) << shown.toStdString();
        const bool sourceEndsSentence = QStringLiteral(".!?").contains(t.source.back());
        // Each side is true when no stop was added. If the source ends in "." and its translation
        // has no final mark, the translation gets a stop and the source does not: false against
        // true fails.
        EXPECT_EQ(shown == t.translation, platform::StandardErrorText(t.source) == t.source)
            << "stop added to only one of\n  " << t.source.toStdString() << "\n  "
            << t.translation.toStdString();
        // For a source that ends a sentence the translation must carry its own final mark, Chinese
        // or ASCII.
        if (sourceEndsSentence) {
            EXPECT_TRUE(platform::EndsSentence(t.translation.back()))
                << t.translation.toStdString();
        }
    }
}

// The phrase book's words: for each idea the one Chinese word, and the words it must not be given.
struct Phrase {
    QString source;
    QString target;
    QStringList avoided;
};

std::vector<Phrase> PhraseBook() {
    QFile file(QStringLiteral(PHRASE_BOOK_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << PHRASE_BOOK_FILE;
    std::vector<Phrase> phrases;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        // A phrase element opens a new entry, and the elements inside it fill that last entry.
        if (xml.name() == u"phrase") phrases.emplace_back();
        // The elements ahead of the first phrase, such as the root, have no entry to fill, and
        // back() needs one.
        if (phrases.empty()) continue;
        // readElementText() leaves the reader on the end tag of the same name, so after a source
        // the two checks below do not match.
        if (xml.name() == u"source") phrases.back().source = xml.readElementText();
        if (xml.name() == u"target") phrases.back().target = xml.readElementText();
        if (xml.name() == u"definition") {
            const QString definition = xml.readElementText();
            // The avoided words are whatever follows "not: ", whose five characters are skipped,
            // separated by commas: "not: A, B" gives A and B. A definition without the mark
            // forbids nothing, and no other remark may follow the list.
            const qsizetype avoided = definition.indexOf(QStringLiteral("not: "));
            if (avoided >= 0)
                for (const QString& word : definition.mid(avoided + 5).split(u','))
                    phrases.back().avoided << word.trimmed();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return phrases;
}

// One word per idea in every Chinese text of ours: the translations (which the windows and the
// command lines show) and the Chinese manual pages' own sections.
TEST(PhraseBook, EveryChineseTextUsesItsWordForEachIdea) {
    const std::vector<Phrase> phrases = PhraseBook();
    ASSERT_GE(phrases.size(), 5u);
    // The first part only tells a failure message where the text is from: the English source or
    // the path of a manual page.
    std::vector<std::pair<QString, QString>> texts;  // where, what
    for (const TranslatedText& t : TranslatedTexts()) texts.emplace_back(t.source, t.translation);
    for (const char* page : {"glyphkiln/glyphkiln.zh_CN.h2m", "rosterpen/rosterpen.zh_CN.h2m",
                             "launcher/run-in-game-folder.zh_CN.h2m"}) {
        const QString path = QStringLiteral(SOURCE_DIR "/") + QString::fromLatin1(page);
        texts.emplace_back(path, QString::fromStdString(platform::testing::ReadFixture(path)));
    }
    int targetsUsed = 0;
    for (const Phrase& phrase : phrases) {
        EXPECT_FALSE(phrase.target.isEmpty()) << phrase.source.toStdString();
        bool used = false;
        for (const auto& [where, text] : texts) {
            // There is no early exit once the word is found, since the remaining texts must still
            // be searched for avoided words.
            used |= text.contains(phrase.target);
            // This is a plain substring search, so an avoided word also fails inside a longer
            // word. It must not be part of any phrase's target, or using that target would fail.
            for (const QString& word : phrase.avoided)
                EXPECT_FALSE(text.contains(word))
                    << phrase.source.toStdString() << " is " << phrase.target.toStdString()
                    << ", not " << word.toStdString() << ", in\n  " << where.toStdString() << "\n  "
                    << text.left(200).toStdString();
        }
        targetsUsed += used ? 1 : 0;
    }
    // Each phrase counts once however many texts use it, so an entry whose target has gone out of
    // use fails here.
    EXPECT_EQ(targetsUsed, int(phrases.size())) << "a phrase no text uses";
}

}  // namespace
