// Runs the real glyphkiln program in temporary game folders, with no display, and compares what
// its commands write with what the window writes.
#include "platform/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>
#include <optional>

#include "glyphkiln/gamefiles/archive_injection.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_picture.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/window/radio_group.h"
#include "glyphkiln/window/sheet_window.h"
#include "glyphkiln/window/tests/form_helpers.h"
#include "glyphkiln/window/tests/game_folder.h"
#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/help_text.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/program_run.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/scripted_prompts.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;
using platform::testing::BadArguments;
using platform::testing::BuiltFile;
using platform::testing::ProgramRun;
using platform::testing::WindowErrorText;
using testing::GameFolder;

// The window's fixed texts: a command says them in the user's language, Chinese as they stand.
const QString kStartMessage = u"可能需要几分钟时间,请耐心等待完成提示"_s;
// The blank at the end belongs to the window's text. A command prints the message without it, so
// the tests trim this constant before they compare.
const QString kEndMessage = u"游戏里面的所有字符都写出来咯! ^_^ "_s;
// Ends in a blank as well and is trimmed in the same way for the comparison with a command's
// output.
const QString kMenuMessage = u"将字库保存到菜单部分完成! ^_^ "_s;
const QString kStoryMessage = u"将字库保存到剧情部分中完成! ^_^"_s;
// The same in English, as the tests' runs in the C locale say them.
const QString kSpokenStart =
    u"This may take a few minutes; please wait for the message that it is done"_s;
const QString kSpokenEnd = u"Every character of the game is written! ^_^"_s;
const QString kSpokenMenu = u"The sheets are written into the archive as the menu font! ^_^"_s;
const QString kSpokenStory = u"The sheets are written into the archive as the story font! ^_^"_s;
// %1 takes the number that the summary line gives as "shadow outside", so the note on standard
// error and the summary on standard output have to agree.
const QString kShadowNote =
    u"Only the shadow of %1 code(s) reaches past the cell, a dark edge in the next cell; "
    "\"glyphkiln check\" names them and the shadows that fit."_s;

constexpr std::int64_t kMenuAreaA = 0x1A0CF0;
constexpr std::int64_t kMenuAreaB = 0x5A16F8;
constexpr std::int64_t kStoryAreaA = 0x3A11F4;
// Also serves as the length of an archive that is too short: it then ends exactly where this area
// would begin.
constexpr std::int64_t kStoryAreaB = 0x7A1BFC;

// Runs the program with `folder` as its current folder, which the commands take as the game folder
// when -C is not given.
ProgramRun Glyphkiln(const QStringList& arguments, const QString& folder) {
    return platform::testing::RunProgram(BuiltFile(QStringLiteral(GLYPHKILN_PROGRAM)), arguments,
                                         folder);
}

// Like Glyphkiln, but in the given UI language. Both variables are set because LC_ALL outranks
// LANG: a value left in only one of them could decide the language instead of the argument.
ProgramRun GlyphkilnIn(const char* locale, const QStringList& arguments, const QString& folder) {
    QProcessEnvironment environment = platform::testing::EnvironmentWithoutDisplay();
    for (const char* name : {"LC_ALL", "LANG"})
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(locale));
    return platform::testing::RunProgram(BuiltFile(QStringLiteral(GLYPHKILN_PROGRAM)), arguments,
                                         folder, environment);
}

// Ends the last line with a line break too, as printed output does: the lines a and b become
// "a\nb\n". Comparing the whole stream with this also catches additional lines.
QString Lines(const QStringList& lines) { return lines.join(u'\n') + u'\n'; }

// What the window's error box says when a build with the start-up settings fails in this folder.
QString WindowBuildErrorText(const QString& gameFolder) {
    // The build runs inside the test process, so the expected text comes from the code that raises
    // the error and need not be repeated in the tests. It has to run in the same folder as the
    // command, since an error text may name paths.
    return WindowErrorText([&] {
        platform::testing::ScriptedPrompts prompts;
        SheetBuilder().BuildSheets(GlyphStyle{}, gameFolder, prompts);
    });
}

// Gives each test a game folder of its own with the game files and the sample table as ffff.tbl.
// Tests that need other rows overwrite the table with AddTable.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        folder.AddGameFiles();
        // QFile::copy refuses to overwrite, so this also fails when AddGameFiles begins to supply
        // a table of its own. A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(
            QFile::copy(BuiltFile(QStringLiteral(SAMPLE_TABLE_PATH)), folder.FilePath("ffff.tbl")));
    }
    QString Path() const { return folder.Path(); }
    // Gives a std::string, which the tests compare with generated patterns and, for the archive,
    // edit at an offset to form the expected contents.
    std::string Bytes(const QString& name) const { return folder.Read(name).toStdString(); }

    GameFolder folder;
};

// --- build: the same files as the window -------------------------------------------------------

struct WindowSettings {
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters
    // and digits.
    const char* name;
    // Counted from 0. The cases pair 0 with "none", 2 with B and 6 with F; 4 is the start-up
    // setting, D.
    int shadow;                            // the shadow item
    // The index equals the number given to --margin: item 3 goes with "--margin 3".
    int margin;                            // the top-margin item
    // The cases pair 0 with "youyuan" and 2 with "full"; 1 is the start-up setting.
    int variant;                           // the 晄/瞭 variant item
    std::optional<int> glyphPixels;        // confirmed in "设置字体" (cancelled when empty)
    std::optional<int> punctuationPixels;  // confirmed in "标点字体"
    // Must select by words what the fields above select by clicks. Nothing derives one from the
    // other, so a change to a case has to be made on both sides.
    QStringList arguments;
    // Goes together with `style`, and both need glyphPixels to hold a value, because BuildInWindow
    // then reads it without asking whether it is there.
    const char* family = nullptr;  // with a style: chosen in "设置字体" at glyphPixels
    const char* style = nullptr;
    const char* locale = "C";  // the command line's UI language
};

// GoogleTest finds this function through the type's namespace and prints the name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const WindowSettings& settings, std::ostream* os) { *os << settings.name; }

// Works with two game folders: the inherited `folder`, where the program builds, and
// `windowFolder`, where the window builds. The two start with the same files, so a difference
// between their sheets comes from the settings or the way they were read.
class SameAsWindow : public CommandLine, public ::testing::WithParamInterface<WindowSettings> {
protected:
    // A styled case uses a face that holds every character of the sample table: a character the
    // font lacks would be drawn by a stand-in face that fontconfig picks by the UI language.
    void SetUp() override {
        CommandLine::SetUp();
        const char* family = GetParam().family;
        // InstalledFamily gives an empty name for a family that is missing. Skipping in SetUp
        // keeps the whole test body from running, the window's build included.
        if (family && InstalledFamily(QString::fromLatin1(family)).isEmpty())
            GTEST_SKIP() << family << " is not installed";
    }

    // The window's build in a game folder of its own, set up by clicks as a user would.
    void BuildInWindow(const WindowSettings& settings, const GameFolder& windowFolder) {
        windowFolder.AddGameFiles();
        // The same sample table as in the inherited folder. With different tables the comparison
        // of the sheets would say nothing about the settings.
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), windowFolder.FilePath("ffff.tbl")));
        platform::testing::ScriptedPrompts prompts;
        const QFont startFont = DefaultGlyphFont(ResolveYouYuanFace());
        // Answers are queued before the click that asks for them. An empty optional is a cancelled
        // chooser, which leaves the start-up font in place; otherwise the start-up family is
        // confirmed at the case's size.
        prompts.fontAnswers.push_back(
            settings.glyphPixels
                ? std::optional(GlyphFont(startFont.family(), *settings.glyphPixels))
                : std::nullopt);
        if (settings.style) {
            // The chooser's answer: the database's font of the family and style in points, which
            // the prompts turn into pixels.
            QFont chosen =
                QFontDatabase::font(InstalledFamily(QString::fromLatin1(settings.family)),
                                    QString::fromLatin1(settings.style), 16);
            // The font came from the database at 16 points. The case speaks in pixels, so its size
            // replaces the points: BoldStyleInEnglish ends up at 20 pixels, as "--size 20" asks of
            // the command.
            chosen.setPixelSize(*settings.glyphPixels);
            // Replaces the answer queued above instead of adding a second one: Button2 is clicked
            // once and takes one answer, so another would be left for the next chooser.
            prompts.fontAnswers.back() = chosen;
        }
        SheetWindow form(prompts, windowFolder.Path());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Takes the glyph font's answer from the queue. The punctuation answer is queued only
        // after this click, so the two cannot be mixed up.
        QTest::mouseClick(&testing::Find<QPushButton>(form, "Button2"), Qt::LeftButton);
        // Without a size of its own the punctuation button stays unclicked, and the punctuation
        // keeps to the glyph font's size.
        if (settings.punctuationPixels) {
            prompts.fontAnswers.push_back(
                GlyphFont(startFont.family(), *settings.punctuationPixels));
            QTest::mouseClick(&testing::Find<QPushButton>(form, "Button7"), Qt::LeftButton);
        }
        testing::ClickItem(form, "RadioGroup1", settings.shadow);
        testing::ClickItem(form, "RadioGroup3", settings.margin);
        testing::ClickItem(form, "RadioGroup5", settings.variant);
        // Starts the build, so it has to follow the clicks that choose the settings. Callers read
        // the sheets as soon as this method returns.
        QTest::mouseClick(&testing::Find<QPushButton>(form, "Button1"), Qt::LeftButton);
        // The scripted prompts collect error messages instead of showing them. A failed build
        // therefore stops here with its text, and not later with a puzzling difference between
        // sheets.
        ASSERT_EQ(prompts.Errors(), QStringList());
    }

    // Passed to BuildInWindow as an argument of the same name, which hides this member inside that
    // method.
    GameFolder windowFolder;
};

// The two builds share only the table and the meaning of the settings: one is driven by clicks in
// this process, the other by words in a process of its own. Equal bytes show that both paths
// arrive at the same drawing.
TEST_P(SameAsWindow, BuildWritesTheWindowsSheetsByteForByte) {
    const WindowSettings& settings = GetParam();
    // A fatal assertion in a called method returns from that method alone. Without this wrapper
    // the test would go on and compare sheets that were never built.
    ASSERT_NO_FATAL_FAILURE(BuildInWindow(settings, windowFolder));

    QProcessEnvironment environment = platform::testing::EnvironmentWithoutDisplay();
    // Only the program gets the case's language; the window was built in the test's own process
    // and keeps that one.
    for (const char* name : {"LC_ALL", "LANG"})
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(settings.locale));
    const ProgramRun run = platform::testing::RunProgram(
        BuiltFile(QStringLiteral(GLYPHKILN_PROGRAM)), QStringList{u"build"_s} + settings.arguments,
        Path(), environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const QString& name : {u"a.bin"_s, u"b.bin"_s}) {
        const QByteArray fromWindow = windowFolder.Read(name);
        // Two empty results would compare equal, so the size is asserted before the bytes are
        // compared.
        ASSERT_EQ(fromWindow.size(), kSheetFileBytes) << name.toStdString();
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both sheets in full on a
        // mismatch.
        EXPECT_TRUE(folder.Read(name) == fromWindow) << name.toStdString();
    }
}

// Follows the settings file through its life: the window writes it, a build without options obeys
// it, --defaults passes over it, and a second window starts from it.
TEST_P(SameAsWindow, WindowLeavesItsSettingsForTheCommandLineAndTheNextWindow) {
    const WindowSettings& settings = GetParam();
    ASSERT_NO_FATAL_FAILURE(BuildInWindow(settings, windowFolder));
    // Held in memory, because the builds below write into the same folder and would replace the
    // files they are compared with.
    const QByteArray sheetA = windowFolder.Read(u"a.bin"_s), sheetB = windowFolder.Read(u"b.bin"_s);
    const QByteArray ini = windowFolder.Read(u"glyphkiln.ini"_s);
    ASSERT_FALSE(ini.isEmpty());
    EXPECT_TRUE(ini.contains("[glyph]")) << ini.toStdString();

    // A build without options in that folder makes the same sheets and says where from.
    ASSERT_TRUE(QFile::remove(windowFolder.FilePath("a.bin")));
    // With both sheets gone, the comparison below can pass only if the program has written them
    // again.
    ASSERT_TRUE(QFile::remove(windowFolder.FilePath("b.bin")));
    const ProgramRun run = Glyphkiln({u"build"_s}, windowFolder.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(windowFolder.Read(u"a.bin"_s) == sheetA);
    EXPECT_TRUE(windowFolder.Read(u"b.bin"_s) == sheetB);
    // Building from the file must leave the same text behind, whether or not the program writes it
    // anew.
    EXPECT_EQ(windowFolder.Read(u"glyphkiln.ini"_s), ini);
    EXPECT_TRUE(run.out.contains(u"with the settings of \"%1\""_s.arg(
        platform::FullPath(windowFolder.FilePath("glyphkiln.ini")))))
        << run.out.toStdString();

    // --defaults ignores the file: the start-up settings' sheets, as in a folder without it.
    const ProgramRun plain = Glyphkiln({u"build"_s, u"--defaults"_s}, windowFolder.Path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains(u"with the start-up settings."_s)) << plain.out.toStdString();
    // No build has run in the inherited folder yet, so it has no settings file and this one uses
    // the start-up settings. That makes its sheet the reference for --defaults.
    const ProgramRun startUp = Glyphkiln({u"build"_s}, Path());
    ASSERT_EQ(startUp.exitCode, 0) << startUp.err.toStdString();
    EXPECT_TRUE(windowFolder.Read(u"a.bin"_s) == folder.Read(u"a.bin"_s));

    // The next window starts with the settings of the last build, ready to build.
    platform::testing::WriteFixture(windowFolder.FilePath("glyphkiln.ini"), ini.toStdString());
    platform::testing::ScriptedPrompts prompts;
    // This window is never shown or clicked. What the expectations below read must have been set
    // by the constructor from the restored settings file.
    SheetWindow form(prompts, windowFolder.Path());
    EXPECT_EQ(prompts.Errors(), QStringList());
    EXPECT_TRUE(testing::Find<QPushButton>(form, "Button1").isEnabled());
    EXPECT_EQ(testing::Find<RadioGroup>(form, "RadioGroup1").ItemIndex(), settings.shadow);
    EXPECT_EQ(testing::Find<RadioGroup>(form, "RadioGroup3").ItemIndex(), settings.margin);
    EXPECT_EQ(testing::Find<RadioGroup>(form, "RadioGroup5").ItemIndex(), settings.variant);
    // An empty glyphPixels means that the chooser was cancelled, so the start-up size is expected.
    EXPECT_EQ(form.GlyphFont().pixelSize(), settings.glyphPixels.value_or(kDefaultGlyphPixels));
    // A punctuation size that was not chosen follows the glyph font: the bold cases with 20 pixels
    // expect 20 here too, while the case with 18 and 26 keeps them apart.
    EXPECT_EQ(form.PunctuationFont().pixelSize(),
              settings.punctuationPixels.value_or(form.GlyphFont().pixelSize()));
}

// StartUpSettings passes no options, so its items 4, 0 and 1 must be the defaults on both sides.
// The cases also vary the letter case: "f" and "B" for the shadow, a family name in small letters,
// "Bold" and "bold" for the style. The two bold cases differ in the UI language, which must not
// change the face that is found.
INSTANTIATE_TEST_SUITE_P(
    Settings, SameAsWindow,
    ::testing::Values(WindowSettings{"StartUpSettings", 4, 0, 1, std::nullopt, std::nullopt, {}},
                      WindowSettings{"NoShadowMarginThreeFullVariant",
                                     0,
                                     3,
                                     2,
                                     std::nullopt,
                                     std::nullopt,
                                     {u"--shadow"_s, u"none"_s, u"--margin"_s, u"3"_s,
                                      u"--variant"_s, u"full"_s}},
                      WindowSettings{
                          "ShadowFMarginFourYouYuanOtherSizes",
                          6,
                          4,
                          0,
                          18,
                          26,
                          {u"--shadow"_s, u"f"_s, u"--margin"_s, u"4"_s, u"--variant"_s,
                           u"youyuan"_s, u"--size"_s, u"18"_s, u"--punctuation-size"_s, u"26"_s}},
                      WindowSettings{"NamedFontShadowB",
                                     2,
                                     1,
                                     1,
                                     std::nullopt,
                                     std::nullopt,
                                     {u"--font"_s, ResolveYouYuanFace().toLower(), u"--shadow"_s,
                                      u"B"_s, u"--margin"_s, u"1"_s}},
                      WindowSettings{"BoldStyleInEnglish",
                                     4,
                                     0,
                                     1,
                                     20,
                                     std::nullopt,
                                     {u"--font"_s, u"Noto Sans CJK SC"_s, u"--style"_s, u"Bold"_s,
                                      u"--size"_s, u"20"_s},
                                     "Noto Sans CJK SC",
                                     "Bold",
                                     "C"},
                      WindowSettings{"BoldStyleInChinese",
                                     4,
                                     0,
                                     1,
                                     20,
                                     std::nullopt,
                                     {u"--font"_s, u"Noto Sans CJK SC"_s, u"--style"_s, u"bold"_s,
                                      u"--size"_s, u"20"_s},
                                     "Noto Sans CJK SC",
                                     "Bold",
                                     "zh_CN.UTF-8"}),
    [](const ::testing::TestParamInfo<WindowSettings>& info) { return info.param.name; });

// --- build: messages and summary -----------------------------------------------------------------

TEST_F(CommandLine, BuildSendsTheMessagesToStandardErrorAndOneSummaryLineToStandardOutput) {
    // The rows leave out C001 and C003. Five codes from C000 to C004 are drawn, two of them have
    // no row, and the messages must name exactly those two.
    folder.AddTable({"C000=\xB0\xA1", "C002=\xB0\xA3", "C004=\xB0\xA5"});  // 啊 埃 挨
    const ProgramRun run = Glyphkiln({u"build"_s}, Path());
    ASSERT_EQ(run.exitCode, 0);
    // The shadow count and the time depend on the font and the machine, so they are matched by
    // pattern; the count and both paths are captured and compared below. The anchors leave no room
    // for a second line of text.
    const QRegularExpression summary(
        u"^Codes drawn: 5, keys missing: 2, not in the font: 0, outside the cell: 0, shadow "
        u"outside: (\\d+); wrote \"(.+)\" and \"(.+)\" in \\d+\\.\\d\\d s, with the start-up "
        u"settings\\.\n$"_s);
    const QRegularExpressionMatch match = summary.match(run.out);
    ASSERT_TRUE(match.hasMatch()) << run.out.toStdString();
    // Under LANG=C the window's fixed texts in English; shadow D leaves the cells of these.
    EXPECT_EQ(run.err, Lines({kSpokenStart, u"Wrong: C001"_s, u"Wrong: C003"_s, kSpokenEnd,
                              kShadowNote.arg(match.captured(1))}));
    // The note expected above belongs to a count above zero. This makes sure that the table really
    // leads to shadows outside the cells.
    EXPECT_NE(match.captured(1), u"0"_s);
    EXPECT_EQ(match.captured(2), platform::FullPath(folder.FilePath("a.bin")));
    EXPECT_EQ(match.captured(3), platform::FullPath(folder.FilePath("b.bin")));
    EXPECT_EQ(folder.Read("a.bin").size(), kSheetFileBytes);
}

// Under a Chinese locale a command says the window's fixed texts as the window shows them.
TEST_F(CommandLine, ChineseCommandsSayTheWindowsTextsAsTheyStand) {
    // Two neighbouring codes with no gap, and no shadow in the build below, leave nothing to
    // report. Standard error must then hold the start and the end message alone.
    folder.AddTable({"C000=\xB0\xA1", "C001=\xB0\xA3"});
    const ProgramRun build =
        GlyphkilnIn("zh_CN.UTF-8", {u"build"_s, u"--shadow"_s, u"none"_s}, Path());
    ASSERT_EQ(build.exitCode, 0) << build.err.toStdString();
    EXPECT_EQ(build.err, Lines({kStartMessage, kEndMessage.trimmed()}));
    // Runs on the sheets the build above has just written, so there is no warning in front of the
    // message either.
    const ProgramRun menu = GlyphkilnIn("zh_CN.UTF-8", {u"install-font"_s, u"menu"_s}, Path());
    ASSERT_EQ(menu.exitCode, 0) << menu.err.toStdString();
    EXPECT_EQ(menu.err, Lines({kMenuMessage.trimmed()}));
}

// The settings file is written and parsed in memory: no scratch file in the user's runtime folder,
// and a runtime folder that is missing or a file changes nothing.
TEST_F(CommandLine, BuildLeavesNoScratchFileAndNeedsNoRuntimeFolder) {
    folder.AddTable({"C000=\xB0\xA1", "C001=\xB0\xA3"});
    ASSERT_EQ(Glyphkiln({u"build"_s}, Path()).exitCode, 0);  // a settings file for the next builds
    // Every later build in this test must leave exactly these bytes, whatever the runtime folder
    // looks like.
    const QByteArray settings = folder.Read(u"glyphkiln.ini"_s);
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // Gives one of the three places a path that exists but is a plain file, so nothing can be
    // created below it.
    platform::testing::WriteFixture(runtime.filePath(u"a-file"_s), "not a folder");
    for (const QString& place :
         {runtime.path(), runtime.filePath(u"missing"_s), runtime.filePath(u"a-file"_s)}) {
        // Adds the place to the message of any failure in this round, since all three rounds run
        // the same lines.
        SCOPED_TRACE(place.toStdString());
        QProcessEnvironment environment = platform::testing::EnvironmentWithoutDisplay();
        // On Unix, Qt takes the user's runtime folder from this variable.
        environment.insert(u"XDG_RUNTIME_DIR"_s, place);
        const ProgramRun run = platform::testing::RunProgram(
            BuiltFile(QStringLiteral(GLYPHKILN_PROGRAM)), {u"build"_s}, Path(), environment);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Shows that the settings were really read. A build that fell back to the start-up
        // settings could leave the same file and would otherwise pass.
        EXPECT_TRUE(run.out.contains(u"with the settings of"_s)) << run.out.toStdString();
        EXPECT_EQ(folder.Read(u"glyphkiln.ini"_s), settings);
        // Qt itself makes a missing runtime folder; nothing of the program's goes into it.
        for (const QString& where : {runtime.path(), runtime.filePath(u"missing"_s)})
            EXPECT_EQ(QDir(where).entryList({u"glyphkiln-*"_s}, QDir::AllEntries | QDir::Hidden),
                      QStringList())
                << where.toStdString();
    }
}

// Holds the limits of the list: the names stop after twenty, while both the summary and the last
// line account for every character the font lacks.
TEST_F(CommandLine, BuildNamesTheFirstTwentyCharactersTheFontLacksAndCountsThemAll) {
    const QString latinFace = InstalledFamily(u"DejaVu Sans"_s);
    if (latinFace.isEmpty()) GTEST_SKIP() << "DejaVu Sans is not installed";
    std::vector<std::string> rows;
    // The second byte runs from A1 to B9, giving 25 hanzi for the keys C000 to C018. With C019
    // added below, that makes 26 keys. C00A is not drawn, which leaves 25 codes, and all but the
    // Latin A are lacking: 24.
    for (int i = 0; i < 25; ++i)  // 啊, 阿, 埃, ...: GB2312 hanzi from B0A1 on
        rows.push_back(CodeKey(0xC0, i) + "=\xB0" + char(0xA1 + i));
    rows.push_back("C019=A");  // C00A is a skip slot: 25 codes drawn, 24 of them Chinese
    folder.AddTable(rows);
    const ProgramRun run = Glyphkiln({u"build"_s, u"--font"_s, latinFace}, Path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(u"Codes drawn: 25, keys missing: 0, not in the font: 24,"_s))
        << run.out.toStdString();
    // Empty parts are dropped, so the line break at the end of the output does not count as a line
    // of its own.
    const QStringList err = run.err.split(u'\n', Qt::SkipEmptyParts);
    // The start, the end and its note on shadows, the box's first line, twenty names, the rest.
    ASSERT_EQ(err.size(), 3 + 1 + 20 + 1) << run.err.toStdString();
    EXPECT_TRUE(err[3].startsWith(u"Not in the font "_s + latinFace)) << err[3].toStdString();
    // The part up to and including the blank after the colon is 17 characters long; what follows
    // it is the name of the face that drew the character.
    EXPECT_EQ(err[4].left(17), u"C000 啊 (U+554A): "_s);
    EXPECT_NE(err[4].mid(17), latinFace);  // another face drew it
    // The twentieth name. Counting from C000 and leaving out C00A, it is C014, since hexadecimal
    // 14 is 20.
    EXPECT_EQ(err[23].left(4), u"C014"_s);
    // 24 characters are lacking and 20 are named, which leaves 4.
    EXPECT_EQ(err[24], u"... and 4 more."_s);
}

// --- build --strict ------------------------------------------------------------------------------

// Every file of a folder with its bytes and its modification time.
std::map<QString, std::pair<std::string, QDateTime>> BytesAndTimes(const QString& folder) {
    std::map<QString, std::pair<std::string, QDateTime>> files;
    // The time is kept beside the bytes because a file written again with the same contents would
    // pass a comparison of the bytes alone.
    for (const auto& [name, bytes] : platform::testing::Snapshot(folder))
        files[name] = {bytes, QFileInfo(QDir(folder).filePath(name)).lastModified()};
    return files;
}

// A table the check finds an error in, or a font whose glyphs leave their cells: the strict build
// prints check's lines, exits 1 and leaves every file as it was, the sheets of an earlier build
// included.
TEST_F(CommandLine, StrictBuildStopsOnWhatCheckCallsAnErrorAndWritesNothing) {
    // The first table has a gap at C001. The second is complete, but size 24 together with margin
    // 4 pushes ink out of the cells. So one case fails on the table and the other on the drawing.
    const struct {
        const char* name;
        std::vector<std::string> rows;
        QStringList options;
        QString line;
    } cases[] = {
        {"key missing", {"C000=\xB0\xA1", "C002=\xB0\xA3"}, {}, u"C001: error: no row"_s},
        {"glyph ink outside",
         {"C000=\xC1\xCB", "C001=\xB0\xA1"},  // 了 啊
         {u"--size"_s, u"24"_s, u"--margin"_s, u"4"_s},
         u"cells: error: "_s},
    };
    for (const auto& c : cases) {
        // A folder of its own for each case, so that nothing the first one leaves can change what
        // the second one sees.
        GameFolder game;
        game.AddGameFiles();
        game.AddTable(c.rows);
        // Short made-up sheets, told apart by the seeds 1 and 2. They stand for an earlier build,
        // and any write to them shows in their bytes or times.
        platform::testing::WriteFixture(game.FilePath("a.bin"), platform::testing::Pattern(64, 1));
        platform::testing::WriteFixture(game.FilePath("b.bin"), platform::testing::Pattern(64, 2));
        // Taken after the fixtures are written; taken earlier, it would report the test's own
        // files as changes.
        const auto before = BytesAndTimes(game.Path());
        const ProgramRun run =
            Glyphkiln(QStringList{u"build"_s, u"--strict"_s} + c.options, game.Path());
        // Status 1 means that the job failed on its input. Status 2 is kept for usage errors, as
        // RefusedArguments expects.
        EXPECT_EQ(run.exitCode, 1) << c.name << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.line)) << c.name << ": " << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(u"Errors: "_s)) << run.out.toStdString();
        // This is how the summary of a finished build begins, so its absence shows that the
        // program stopped at the findings.
        EXPECT_FALSE(run.out.contains(u"Codes drawn:"_s)) << run.out.toStdString();
        EXPECT_TRUE(BytesAndTimes(game.Path()) == before) << c.name;
    }
}

// The counterpart to the refusals above: with nothing to object to, --strict must not get in the
// way of the build, its summary or its sheets.
TEST_F(CommandLine, StrictBuildOfAFittingTableBuildsAsWithoutIt) {
    folder.AddTable({"C000=\xB0\xA1", "C001=\xB0\xA3"});
    const ProgramRun run = Glyphkiln({u"build"_s, u"--strict"_s, u"--shadow"_s, u"none"_s}, Path());
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // Compared only up to the semicolon, as the paths and the time that follow differ from run to
    // run.
    EXPECT_TRUE(
        run.out.startsWith(u"Codes drawn: 2, keys missing: 0, not in the font: 0, "
                           u"outside the cell: 0, shadow outside: 0; "_s))
        << run.out.toStdString();
    EXPECT_EQ(folder.Read("a.bin").size(), kSheetFileBytes);
}

// The same sheets in every UI language and under every name of the family.
struct LanguageCase {
    // Part of the test's name, as in WindowSettings: unique, with only letters and digits.
    const char* name;
    // Put into both LC_ALL and LANG for the run.
    const char* locale;
    // What follows the word "build"; empty for the cases that use the start-up font.
    QStringList arguments;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter to CommandLine; the folder with the sample table comes from its SetUp
// and must stay unchanged for the digests to hold.
class SheetsInEveryLanguage : public CommandLine,
                              public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SheetsInEveryLanguage, GiveTheSampleTablesDigests) {
    // The sample table's sheets with the start-up settings in WenQuanYi Micro Hei, as the sheet
    // digest test holds them.
    if (InstalledFamily(u"WenQuanYi Micro Hei"_s) != ResolveYouYuanFace())
        GTEST_SKIP() << "the digests are those of WenQuanYi Micro Hei";
    const LanguageCase& c = GetParam();
    QProcessEnvironment environment = platform::testing::EnvironmentWithoutDisplay();
    for (const char* name : {"LC_ALL", "LANG"})
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(c.locale));
    const ProgramRun run =
        platform::testing::RunProgram(QStringLiteral(GLYPHKILN_PROGRAM),
                                      QStringList{u"build"_s} + c.arguments, Path(), environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Hashes a sheet as it lies in the folder and gives the digest as hexadecimal text in small
    // letters, the form in which the expected values are written.
    const auto digest = [&](const char* name) {
        return QCryptographicHash::hash(folder.Read(QString::fromLatin1(name)),
                                        QCryptographicHash::Sha256)
            .toHex();
    };
    // The digest covers the whole sheet, so a single pixel drawn differently is enough to fail. An
    // intended change to the drawing needs both values taken anew.
    EXPECT_EQ(digest("a.bin"), "85340bb6a7c9dd9208dcca295ef3dea6fef970ffc038f3f03ea2a418e0631f5e");
    EXPECT_EQ(digest("b.bin"), "60d415fdd95b17b48afe5d1571d1afb5270f11b326a70c18f58541e023cf283b");
    // And one spelling of the settings, so that a teammate's build changes no line of the file.
    EXPECT_EQ(folder.Read(u"glyphkiln.ini"_s).toStdString(),
              "[drawing]\nmargin=0\nshadow=D\nvariant=simple\n\n"
              "[glyph]\nfamily=WenQuanYi Micro Hei\npixelSize=21\nstyle=Regular\n\n"
              "[punctuation]\nfamily=WenQuanYi Micro Hei\npixelSize=21\nstyle=Regular\n");
}

// One family is reached through no name, its English name, two Chinese names and another letter
// case, under two languages. Each case must also write the same English family name into the
// settings file, which the test compares in full.
INSTANTIATE_TEST_SUITE_P(
    LanguagesAndNames, SheetsInEveryLanguage,
    ::testing::Values(
        LanguageCase{"EnglishStartUpFont", "C.UTF-8", {}},
        LanguageCase{"ChineseStartUpFont", "zh_CN.UTF-8", {}},
        LanguageCase{"EnglishUnderTheChineseName", "C.UTF-8", {u"--font"_s, u"文泉驿微米黑"_s}},
        LanguageCase{"EnglishUnderTheTraditionalName", "C.UTF-8", {u"--font"_s, u"文泉驛微米黑"_s}},
        LanguageCase{
            "ChineseUnderTheEnglishName", "zh_CN.UTF-8", {u"--font"_s, u"WenQuanYi Micro Hei"_s}},
        LanguageCase{"ChineseUnderTheEnglishNameInOtherCase",
                     "zh_CN.UTF-8",
                     {u"--font"_s, u"wenquanyi MICRO hei"_s}},
        LanguageCase{
            "ChineseUnderTheChineseName", "zh_CN.UTF-8", {u"--font"_s, u"文泉驿微米黑"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two team members: one builds in a fresh folder, the other where a teammate's build (on a Chinese
// desktop, with a punctuation font of its own) left its settings file. The same command line
// draws the same sheets and leaves the same file in both.
TEST_F(CommandLine, TheSameCommandLineBuildsTheSameSheetsWhateverSettingsATeammateLeft) {
    // The inherited `folder` plays the member who starts without a settings file, and this one the
    // member whose folder already holds one.
    GameFolder teammate;
    teammate.AddGameFiles();
    // The table is copied from the other folder, so that the settings file alone can tell the two
    // apart when the builds start.
    teammate.Write(u"ffff.tbl"_s, folder.Read(u"ffff.tbl"_s));
    const struct {
        const char* name;
        QStringList earlier;  // the teammate's build
        QStringList options;  // the same command line in both folders
    } cases[] = {
        {"TheReadmesTeamCommand",
         {u"--punctuation-size"_s, u"26"_s, u"--shadow"_s, u"F"_s},
         {u"--strict"_s, u"--font"_s, u"Noto Sans CJK SC"_s, u"--size"_s, u"18"_s, u"--shadow"_s,
          u"A"_s, u"--margin"_s, u"0"_s}},
        {"SizeAlone", {u"--punctuation-font"_s, u"Noto Sans CJK SC"_s}, {u"--size"_s, u"19"_s}},
        {"StyleAlone",
         {u"--punctuation-size"_s, u"30"_s},
         {u"--font"_s, u"Noto Sans CJK SC"_s, u"--style"_s, u"Bold"_s, u"--size"_s, u"18"_s}},
    };
    for (const auto& c : cases) {
        // Every case starts without settings files. The result of the removal is not looked at,
        // because in the first round there is no file to remove.
        for (const GameFolder* each : {&folder, &teammate})
            QFile::remove(each->FilePath(u"glyphkiln.ini"_s));
        // Runs only in the teammate's folder and under Chinese, so the file it leaves differs from
        // the start-up settings in its punctuation font.
        const ProgramRun earlier =
            GlyphkilnIn("zh_CN.UTF-8", QStringList{u"build"_s} + c.earlier, teammate.Path());
        ASSERT_EQ(earlier.exitCode, 0) << c.name << earlier.err.toStdString();
        // The same words in the same language for both folders; what the teammate's file held must
        // not show in the result.
        for (const GameFolder* each : {&folder, &teammate}) {
            const ProgramRun run =
                GlyphkilnIn("C.UTF-8", QStringList{u"build"_s} + c.options, each->Path());
            ASSERT_EQ(run.exitCode, 0) << c.name << run.out.toStdString() << run.err.toStdString();
        }
        // The settings file is compared along with the sheets. A leftover that changes no pixel
        // now could still change a later build.
        for (const QString& name : {u"a.bin"_s, u"b.bin"_s, u"glyphkiln.ini"_s})
            EXPECT_TRUE(folder.Read(name) == teammate.Read(name))
                << c.name << ' ' << name.toStdString();
        // The punctuation options still change the punctuation font alone.
        QStringList ownPunctuation = c.options;
        // Without --strict, so that a finding about the 22-pixel punctuation cannot stop this
        // build.
        ownPunctuation.removeAll(u"--strict"_s);
        ownPunctuation << u"--punctuation-size"_s << u"22"_s;
        const ProgramRun own =
            GlyphkilnIn("C.UTF-8", QStringList{u"build"_s} + ownPunctuation, teammate.Path());
        ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
        const QByteArray settings = teammate.Read(u"glyphkiln.ini"_s);
        // Searches from the punctuation heading onward, because the glyph section before it has a
        // pixelSize line as well.
        EXPECT_TRUE(settings.mid(settings.indexOf("[punctuation]")).contains("pixelSize=22\n"))
            << settings.toStdString();
    }
}

// Each default a settings file changes says so in --help.
TEST_F(CommandLine, HelpSaysWhichDefaultsTheSettingsFileChanges) {
    for (const QString& command : {u"build"_s, u"check"_s}) {
        const ProgramRun help = Glyphkiln({command, u"--help"_s}, Path());
        ASSERT_EQ(help.exitCode, 0);
        // Each option's entry: its line and the lines under it, up to the next option's.
        std::map<QString, QString> entries;
        // Empty until the first option is met, so the usage line and the description above the
        // options are collected under no name.
        QString current;
        // An entry begins with exactly two blanks, may have a short form such as "-C, " and then
        // has its long name, which is captured. Continuation lines do not match and stay with the
        // entry before them.
        static const QRegularExpression entryStart(u"^  (?:-\\w, )?(--[a-z-]+)"_s);
        for (const QString& line : help.out.split(u'\n')) {
            if (const auto match = entryStart.match(line); match.hasMatch())
                current = match.captured(1);
            // Lines are joined by one blank, so "settings" at the end of one line and "file" at
            // the start of the next are still found as "settings file".
            if (!current.isEmpty()) entries[current] += line.simplified() + u' ';
        }
        // An option the help does not list gets an empty entry from the map and fails the
        // expectation too, so each of these must stay listed for both commands.
        for (const QString& option :
             {u"--font"_s, u"--size"_s, u"--style"_s, u"--punctuation-font"_s,
              u"--punctuation-size"_s, u"--variant"_s, u"--shadow"_s, u"--margin"_s})
            EXPECT_TRUE(entries[option].contains(u"settings file"_s))
                << command.toStdString() << ": " << entries[option].toStdString();
    }
}

// Other tests rely on the current folder being the game folder. Here the two differ, so a path
// that ignores -C would either fail or leave a file in the wrong place.
TEST_F(CommandLine, BuildWorksOnTheGameFolderNamedAndLeavesTheCurrentFolderAlone) {
    GameFolder elsewhere;
    const ProgramRun run = Glyphkiln({u"build"_s, u"-C"_s, Path()}, elsewhere.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(folder.Read("a.bin").size(), kSheetFileBytes);
    // The folder was empty at the start, so one file of any kind in it is a failure.
    EXPECT_TRUE(platform::testing::Snapshot(elsewhere.Path()).empty());
}

// --- install-font, spacing, render: success
// --------------------------------------------------------

TEST_F(CommandLine, InstallFontCopiesTheSheetsIntoTheChosenFontsAreasOnly) {
    // The seeds 1 and 2 give the sheets different contents, so that swapped sheets or areas would
    // show.
    const std::string sheetA = platform::testing::Pattern(size_t(kSheetFileBytes), 1);
    const std::string sheetB = platform::testing::Pattern(size_t(kSheetFileBytes), 2);
    folder.Write("a.bin", QByteArray::fromStdString(sheetA));
    folder.Write("b.bin", QByteArray::fromStdString(sheetB));
    // The expected archive is edited in step with the program's runs: each round puts the sheets
    // in at the fixed offsets and then compares the whole file, not just the two areas.
    std::string archive = Bytes("data/menu/menu_us.lgp");
    const struct {
        const char* word;
        std::int64_t areaA, areaB;
        QString message;
    } targets[] = {{"menu", kMenuAreaA, kMenuAreaB, kSpokenMenu},
                   {"story", kStoryAreaA, kStoryAreaB, kSpokenStory}};
    // The expectation carries over from the menu round to the story round, so the second
    // comparison also proves that the menu areas were left alone.
    for (const auto& target : targets) {
        const ProgramRun run =
            Glyphkiln({u"install-font"_s, QString::fromLatin1(target.word)}, Path());
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, Lines({target.message}));
        // Replaces as many bytes as it inserts, so the length of the expected archive stays the
        // same and the second offset remains right.
        archive.replace(size_t(target.areaA), sheetA.size(), sheetA);
        archive.replace(size_t(target.areaB), sheetB.size(), sheetB);
        EXPECT_TRUE(Bytes("data/menu/menu_us.lgp") == archive) << target.word;
    }
    // The first change kept the archive as it was.
    EXPECT_TRUE(Bytes("data/menu/menu_us.lgp.bak") ==
                std::string(size_t(testing::kArchiveBytes), '\0'));
}

// Compares the whole executable instead of the four bytes, so a write to any other place fails as
// well.
TEST_F(CommandLine, SpacingWritesOnlyTheBytesAskedFor) {
    const struct {
        const char* name;
        QStringList arguments;
        std::uint8_t story, menu;  // expected; 0 is the untouched stand-in
    } cases[] = {{"story C", {u"--story"_s, u"C"_s}, 46, 0},
                 {"menu E", {u"--menu"_s, u"e"_s}, 0, 141},
                 {"both", {u"--story"_s, u"A"_s, u"--menu"_s, u"D"_s}, 196, 143}};
    // The case "menu E" gives a small "e" and expects 141 at the menu's offset and zeros
    // everywhere else, so it covers letter case along the way.
    for (const auto& c : cases) {
        // Puts the executable back to zeros in each round. Otherwise the bytes of the case before
        // would still be there and the expected contents would not match.
        folder.AddZeros(u"FF7.exe"_s, testing::kExecutableBytes);
        const ProgramRun run = Glyphkiln(QStringList{u"spacing"_s} + c.arguments, Path());
        ASSERT_EQ(run.exitCode, 0) << c.name << run.err.toStdString();
        EXPECT_EQ(run.err, QString()) << c.name;
        std::string expected(size_t(testing::kExecutableBytes), '\0');
        // An option that is not given has the value 0, which equals the zeros around it. The same
        // lines therefore serve the cases with one option and the case with both.
        for (std::int64_t offset : {kStoryOffset1, kStoryOffset2, kStoryOffset3})
            expected[size_t(offset)] = char(c.story);
        expected[size_t(kMenuOffset)] = char(c.menu);
        EXPECT_TRUE(Bytes("FF7.exe") == expected) << c.name;
    }
}

// Goes through the picture file: the sheet is written by hand, the program renders it, and the
// saved PNG is read back pixel by pixel.
TEST_F(CommandLine, RenderShowsEachPaletteIndexInItsColourAndCountsStrayBytes) {
    std::string sheet(size_t(kSheetFileBytes), '\0');
    // The five indexes along the top row, then two bytes no export writes.
    const std::uint8_t shown[] = {0, 1, 5, 6, 3, 2, 0xFF};
    // A sheet holds one byte for each pixel, row after row, so the first seven bytes are the first
    // seven pixels of the top row.
    for (size_t x = 0; x < std::size(shown); ++x) sheet[x] = char(shown[x]);
    sheet[size_t(kSheetFileBytes) - 1] = 3;  // the bottom-right pixel
    folder.Write("a.bin", QByteArray::fromStdString(sheet));

    const ProgramRun run = Glyphkiln({u"render"_s, u"a.bin"_s, u"-o"_s, u"a.png"_s}, Path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Two of the seven bytes, 2 and 0xFF, are no palette index. The 3 in the corner is one and
    // must not add to the count.
    EXPECT_TRUE(run.out.contains(u"shown in magenta: 2."_s)) << run.out.toStdString();
    const QImage picture(folder.FilePath("a.png"));
    ASSERT_EQ(picture.size(), QSize(kSheetWidth, kSheetHeight));
    // In the order of `shown`: the colours for 0, 1, 5, 6 and 3, then the stray colour twice.
    const QRgb expected[] = {kBackgroundColor,    kShadowColor, qRgb(103, 103, 103),
                             qRgb(195, 195, 195), kGlyphColor,  kStrayByteColor,
                             kStrayByteColor};
    for (int x = 0; x < int(std::size(expected)); ++x)
        EXPECT_EQ(picture.pixel(x, 0), expected[x]) << "x " << x;
    EXPECT_EQ(picture.pixel(kSheetWidth - 1, kSheetHeight - 1), kGlyphColor);
    // The first pixel of the second row. With a wrong row length, one of the bytes set in the
    // first row could turn up here or the corner pixel would be missed.
    EXPECT_EQ(picture.pixel(0, 1), kBackgroundColor);
}

TEST_F(CommandLine, RenderedColoursQuantiseBackToTheirIndexes) {
    // Guards the palette against entries that are read back as one another: each colour must lead
    // to the index it was listed under.
    for (const PaletteColor& entry : kPaletteColors)
        EXPECT_EQ(ColorToPaletteIndex(entry.color), entry.index);
}

// The test above feeds bytes by hand. This one takes a sheet the program built itself, where a
// stray byte would mean that build and render disagree about the palette.
TEST_F(CommandLine, BuiltSheetRendersWithoutStrayBytes) {
    ASSERT_EQ(Glyphkiln({u"build"_s}, Path()).exitCode, 0);
    const ProgramRun run = Glyphkiln({u"render"_s, u"b.bin"_s, u"--output"_s, u"b.png"_s}, Path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(u"shown in magenta: 0."_s)) << run.out.toStdString();
    EXPECT_TRUE(QImage(folder.FilePath("b.png")).pixel(8 + 5, 5) != kStrayByteColor);
}

// --- sheets that may not show the table --------------------------------------------------------

// What is done to the game folder after a build, and the words of the warning it then gives (none
// when empty).
struct AfterBuild {
    // Names the test, so it needs letters and digits only and must be unique.
    const char* name;
    // Called once, after the build and before the first command, and may write or delete files in
    // the folder. An assertion that fails inside it ends the change, not the test that called it.
    std::function<void(GameFolder&)> change;
    // Only a part of the message, enough to tell the causes apart. The test also derives the
    // expected exit statuses from whether it is empty.
    QString warning;
};

void PrintTo(const AfterBuild& c, std::ostream* os) { *os << c.name; }

// Moves a file's modification time by some seconds from now. The cases use an hour in either
// direction, which is far more than a build takes, so they need no waiting and do not depend on
// how finely times are stored.
void SetModified(const GameFolder& folder, const char* name, int secondsFromNow) {
    QFile file(folder.FilePath(QString::fromLatin1(name)));
    // setFileTime needs an open file. ReadWrite keeps the contents, while WriteOnly alone would
    // empty the file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsFromNow),
                                 QFileDevice::FileModificationTime));
}

// Kept in one place because one case writes these very rows again and has to arrive at the same
// bytes.
const std::vector<std::string> kBuiltRows{"C000=\xB0\xA1", "C001=\xB0\xA2"};  // 啊 阿

class StaleSheets : public CommandLine, public ::testing::WithParamInterface<AfterBuild> {};

// Every command that draws from the sheets names the remedy; install-font goes on unless --strict.
TEST_P(StaleSheets, AreNamedByEveryCommandThatDrawsFromThem) {
    const AfterBuild& c = GetParam();
    folder.AddTable(kBuiltRows);
    ASSERT_EQ(Glyphkiln({u"build"_s}, Path()).exitCode, 0);
    // The record of the build. Most cases are judged by it; the two NoRecord cases delete it, so
    // its presence here is what makes them different.
    ASSERT_TRUE(QFile::exists(folder.FilePath("glyphkiln-sheets.ini")));
    c.change(folder);
    const bool stale = !c.warning.isEmpty();
    // Standard error has to hold both the remedy, "glyphkiln build", and the words of the case, so
    // a warning for another reason does not count.
    const auto warns = [&](const ProgramRun& run) {
        return run.err.contains(u"glyphkiln build"_s) && run.err.contains(c.warning);
    };

    const ProgramRun text =
        Glyphkiln({u"render"_s, u"--text"_s, u"啊"_s, u"-o"_s, u"t.png"_s}, Path());
    // Without --strict a warning leaves the status at 0, for stale and fresh sheets alike.
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_EQ(warns(text), stale) << text.err.toStdString();
    // With --strict, as install-font: stale sheets give status 1 and no picture.
    const ProgramRun strictText =
        Glyphkiln({u"render"_s, u"--text"_s, u"啊"_s, u"-o"_s, u"s.png"_s, u"--strict"_s}, Path());
    EXPECT_EQ(strictText.exitCode, stale ? 1 : 0) << strictText.err.toStdString();
    // The picture has a name of its own, because t.png from the run above exists in every case.
    EXPECT_EQ(QFile::exists(folder.FilePath("s.png")), !stale);

    const std::string archive = Bytes("data/menu/menu_us.lgp");
    const ProgramRun strict = Glyphkiln({u"install-font"_s, u"menu"_s, u"--strict"_s}, Path());
    EXPECT_EQ(strict.exitCode, stale ? 1 : 0) << strict.err.toStdString();
    EXPECT_EQ(warns(strict), stale) << strict.err.toStdString();
    // Compares two truth values: the archive must be unchanged when the sheets are stale and must
    // be changed when they are fresh.
    EXPECT_EQ(Bytes("data/menu/menu_us.lgp") == archive, stale);

    // Comes after the strict run, whose expectation about the archive it would spoil by writing.
    // It succeeds in every case, since stale sheets only bring a warning here.
    const ProgramRun install = Glyphkiln({u"install-font"_s, u"story"_s}, Path());
    EXPECT_EQ(install.exitCode, 0) << install.err.toStdString();
    EXPECT_EQ(warns(install), stale) << install.err.toStdString();
    EXPECT_TRUE(install.err.endsWith(Lines({kSpokenStory}))) << install.err.toStdString();
    // Counts line breaks: the warning and the closing message make 2, the message alone makes 1. A
    // second warning for the same cause would fail.
    EXPECT_EQ(install.err.count(u'\n'), stale ? 2 : 1) << install.err.toStdString();
}

// The cases that keep the record are judged by contents, so their times are set to mislead. The
// two without a record have only times to go by and move the table an hour to either side of the
// sheets.
INSTANTIATE_TEST_SUITE_P(
    Changes, StaleSheets,
    ::testing::Values(AfterBuild{"Untouched", [](GameFolder&) {}, {}},
                      AfterBuild{"TableChanged",
                                 [](GameFolder& folder) {
                                     std::vector<std::string> rows = kBuiltRows;
                                     // The rows already built stay the same. A table that merely
                                     // grew must count as changed too.
                                     rows.push_back("C002=\xB0\xA3");
                                     folder.AddTable(rows);
                                 },
                                 u"\"ffff.tbl\" has changed since the last build"_s},
                      // Contents count, not times: the same bytes written again, and a table older
                      // than the sheets by its time but changed, are told apart.
                      AfterBuild{"TableWrittenAgainUnchanged",
                                 [](GameFolder& folder) {
                                     // The same rows as before, so only the modification time set
                                     // below differs from the folder as it was built.
                                     folder.AddTable(kBuiltRows);
                                     SetModified(folder, "ffff.tbl", 3600);
                                 },
                                 {}},
                      AfterBuild{"TableChangedButOlder",
                                 [](GameFolder& folder) {
                                     // The second row names another character. Judged by time
                                     // alone this table would pass as older than the sheets, so
                                     // the warning has to come from its contents.
                                     folder.AddTable({"C000=\xB0\xA1", "C001=\xB0\xA3"});
                                     SetModified(folder, "ffff.tbl", -3600);
                                 },
                                 u"has changed since the last build"_s},
                      AfterBuild{"SheetReplaced",
                                 [](GameFolder& folder) {
                                     // Both characters stand on SheetA; SheetB was built empty.
                                     folder.Write("a.bin", QByteArray(kSheetFileBytes, '\0'));
                                 },
                                 u"are not the ones the last build wrote"_s},
                      AfterBuild{"NoRecordTableNewer",
                                 [](GameFolder& folder) {
                                     ASSERT_TRUE(
                                         QFile::remove(folder.FilePath("glyphkiln-sheets.ini")));
                                     // Without the record the table's time is compared with the
                                     // sheets', and an hour ahead makes it newer.
                                     SetModified(folder, "ffff.tbl", 3600);
                                 },
                                 u"is newer than"_s},
                      AfterBuild{"NoRecordTableOlder",
                                 [](GameFolder& folder) {
                                     ASSERT_TRUE(
                                         QFile::remove(folder.FilePath("glyphkiln-sheets.ini")));
                                     // An hour back makes the table older than the sheets, and
                                     // without a record nothing else speaks against them.
                                     SetModified(folder, "ffff.tbl", -3600);
                                 },
                                 {}}),
    [](const ::testing::TestParamInfo<AfterBuild>& info) { return std::string(info.param.name); });

// Covers the way out of the warning, and a false alarm that a comparison of times would raise in a
// copied folder.
TEST_F(CommandLine, AFreshBuildClearsTheWarningAndACopyOfTheFolderStaysFresh) {
    folder.AddTable(kBuiltRows);
    ASSERT_EQ(Glyphkiln({u"build"_s}, Path()).exitCode, 0);
    folder.AddTable({"C000=\xB0\xA1", "C001=\xB0\xA3"});
    const QStringList render{u"render"_s, u"--text"_s, u"啊"_s, u"-o"_s, u"t.png"_s};
    // Confirms that the warning is there before the new build; without this, its absence
    // afterwards would prove nothing.
    EXPECT_TRUE(Glyphkiln(render, Path()).err.contains(u"glyphkiln build"_s));
    ASSERT_EQ(Glyphkiln({u"build"_s}, Path()).exitCode, 0);
    const ProgramRun fresh = Glyphkiln(render, Path());
    EXPECT_EQ(fresh.exitCode, 0);
    EXPECT_EQ(fresh.err, QString()) << fresh.err.toStdString();

    // A copy made in another order gets new times, the table's newest of all.
    GameFolder copy;
    copy.AddGameFiles();
    // The table comes last, so it is the newest of the four, and the record is copied along with
    // the sheets it describes.
    for (const char* name : {"glyphkiln-sheets.ini", "b.bin", "a.bin", "ffff.tbl"})
        copy.Write(QString::fromLatin1(name), folder.Read(QString::fromLatin1(name)));
    // Makes the order of the times certain even where all four copies would get the same time. The
    // record's contents must outweigh it.
    SetModified(copy, "ffff.tbl", 3600);
    const ProgramRun copied = Glyphkiln(render, copy.Path());
    EXPECT_EQ(copied.exitCode, 0);
    EXPECT_EQ(copied.err, QString()) << copied.err.toStdString();
}

// --- bad input: status 2, nothing written ----------------------------------------------------

class RefusedArguments : public CommandLine, public ::testing::WithParamInterface<BadArguments> {};

// One body for all refused command lines: the refusal must contain the expected words, and the
// folder must look the same before and after.
TEST_P(RefusedArguments, UsageErrorWithStatusTwoAndNothingWritten) {
    // Sheets of the right size are in place, so a command is refused for its arguments and not for
    // lack of sheets, and a write to them would be noticed.
    folder.Write("a.bin", QByteArray(kSheetFileBytes, '\1'));
    folder.Write("b.bin", QByteArray(kSheetFileBytes, '\3'));
    const auto before = platform::testing::Snapshot(Path());
    EXPECT_TRUE(platform::testing::RefusedAsUsageError(Glyphkiln(GetParam().arguments, Path()),
                                                       GetParam().said));
    EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(Path())),
              QStringList());
}

// Each case gives the arguments and a part of the message, mostly the option and value as typed.
// Some mark limits: -1 must be read as the value of --margin and not as an option, the same font
// given twice is still refused, and a good --story does not get written when --menu is wrong.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedArguments,
    ::testing::Values(
        BadArguments{"ShadowG", {u"build"_s, u"--shadow"_s, u"G"_s}, u"--shadow \"G\""_s},
        BadArguments{"MarginSeven", {u"build"_s, u"--margin"_s, u"7"_s}, u"--margin \"7\""_s},
        BadArguments{"MarginNegative", {u"build"_s, u"--margin"_s, u"-1"_s}, u"--margin \"-1\""_s},
        BadArguments{"SizeZero", {u"build"_s, u"--size"_s, u"0"_s}, u"--size \"0\""_s},
        BadArguments{"SizeBig", {u"build"_s, u"--size"_s, u"big"_s}, u"--size \"big\""_s},
        BadArguments{"PunctuationSizeHalf",
                     {u"build"_s, u"--punctuation-size"_s, u"20.5"_s},
                     u"--punctuation-size \"20.5\""_s},
        // A single-value option given twice names both values, whichever option it is.
        BadArguments{"ShadowTwice",
                     {u"build"_s, u"--shadow"_s, u"A"_s, u"--shadow"_s, u"B"_s},
                     u"--shadow is given 2 times (\"A\", \"B\"); give it once."_s},
        BadArguments{"FontTwice",
                     {u"build"_s, u"--font"_s, u"Face One"_s, u"--font"_s, u"Face Two"_s},
                     u"--font is given 2 times (\"Face One\", \"Face Two\"); give it once."_s},
        BadArguments{"PunctuationFontTwice",
                     {u"build"_s, u"--punctuation-font"_s, u"Face One"_s, u"--punctuation-font"_s,
                      u"Face One"_s},
                     u"--punctuation-font is given 2 times (\"Face One\", \"Face One\")"_s},
        BadArguments{"StyleTwice",
                     {u"build"_s, u"--style"_s, u"Bold"_s, u"--style"_s, u"Book"_s},
                     u"--style is given 2 times"_s},
        BadArguments{"RenderPictureTwice",
                     {u"render"_s, u"a.bin"_s, u"-o"_s, u"a.png"_s, u"-o"_s, u"b.png"_s},
                     u"--output is given 2 times (\"a.png\", \"b.png\"); give it once."_s},
        BadArguments{"FontNotInstalled",
                     {u"build"_s, u"--font"_s, u"No Such Family 7"_s},
                     u"\"No Such Family 7\": no font family"_s},
        BadArguments{"PunctuationFontNotInstalled",
                     {u"build"_s, u"--punctuation-font"_s, u"幼圆体不存在"_s},
                     u"\"幼圆体不存在\""_s},
        BadArguments{
            "VariantBold", {u"build"_s, u"--variant"_s, u"bold"_s}, u"--variant \"bold\""_s},
        BadArguments{"MissingGameFolder",
                     {u"build"_s, u"-C"_s, u"no/such/folder"_s},
                     u"--game-folder \"no/such/folder\""_s},
        BadArguments{"UnknownOption", {u"build"_s, u"--colour"_s, u"red"_s}, u"colour"_s},
        BadArguments{"OptionWithoutValue", {u"build"_s, u"--shadow"_s}, u"shadow"_s},
        BadArguments{"BuildTakesNoArgument", {u"build"_s, u"now"_s}, u"\"now\""_s},
        BadArguments{"ScriptFileWithoutScript",
                     {u"check"_s, u"ch1.txt"_s},
                     u"\"ch1.txt\": script files follow --script"_s},
        BadArguments{"IgnoreWithoutScript",
                     {u"check"_s, u"--ignore"_s, u"x"_s},
                     u"--script-glob and --ignore go with --script only"_s},
        BadArguments{"IgnoreNoRegularExpression",
                     {u"check"_s, u"--script"_s, u"a.txt"_s, u"--ignore"_s, u"{[A-Z"_s},
                     u"--ignore \"{[A-Z\": expected a regular expression ("_s},
        BadArguments{"InstallBoth", {u"install-font"_s, u"both"_s}, u"\"both\""_s},
        BadArguments{"InstallNothing", {u"install-font"_s}, u"menu|story"_s},
        BadArguments{"InstallTwo", {u"install-font"_s, u"menu"_s, u"story"_s}, u"\"story\""_s},
        BadArguments{"InstallMissingFolder",
                     {u"install-font"_s, u"menu"_s, u"-C"_s, u"gone"_s},
                     u"\"gone\""_s},
        BadArguments{"SpacingNothing", {u"spacing"_s}, u"--story, --menu"_s},
        BadArguments{"SpacingStoryF", {u"spacing"_s, u"--story"_s, u"F"_s}, u"--story \"F\""_s},
        BadArguments{"SpacingMenuDigit",
                     {u"spacing"_s, u"--story"_s, u"A"_s, u"--menu"_s, u"2"_s},
                     u"--menu \"2\""_s},
        BadArguments{"RenderWithoutPicture", {u"render"_s, u"a.bin"_s}, u"-o"_s},
        BadArguments{"RenderUnknownPictureType",
                     {u"render"_s, u"a.bin"_s, u"-o"_s, u"a.xyz"_s},
                     u"\"a.xyz\""_s},
        BadArguments{"RenderWithoutSheet", {u"render"_s, u"-o"_s, u"a.png"_s}, u"SHEET.bin"_s},
        BadArguments{"RenderFindingsOfAnotherFile",
                     {u"render"_s, u"a.bin.old"_s, u"--findings"_s, u"-o"_s, u"a.png"_s},
                     u"\"a.bin.old\" is neither"_s},
        BadArguments{"RenderZoomNine",
                     {u"render"_s, u"a.bin"_s, u"--zoom"_s, u"9"_s, u"-o"_s, u"a.png"_s},
                     u"--zoom \"9\""_s},
        BadArguments{"RenderFindingsOfText",
                     {u"render"_s, u"--text"_s, u"啊"_s, u"--findings"_s, u"-o"_s, u"a.png"_s},
                     u"--findings and --zoom"_s},
        BadArguments{"RenderFolderWithoutFindings",
                     {u"render"_s, u"a.bin"_s, u"-C"_s, u"."_s, u"-o"_s, u"a.png"_s},
                     u"-C go with"_s},
        BadArguments{"ViewMissingFolder",
                     {u"view"_s, u"-C"_s, u"no/such/folder"_s, u"-platform"_s, u"offscreen"_s},
                     u"--game-folder \"no/such/folder\""_s},
        BadArguments{"ViewTakesNoArgument",
                     {u"view"_s, u"a.bin"_s, u"-platform"_s, u"offscreen"_s},
                     u"\"a.bin\""_s},
        BadArguments{"UnknownCommand", {u"bild"_s}, u"\"bild\""_s}),
    [](const ::testing::TestParamInfo<BadArguments>& info) { return info.param.name; });

// --- failing jobs: status 1, the window's error text, nothing written
// --------------------------------

TEST_F(CommandLine, FailingJobsGiveTheWindowsErrorTextWithStatusOneAndWriteNothing) {
    // Despite its name the folder gets two files: a file of 100 bytes that is too short for a
    // sheet, and an archive of 1000 bytes. The table, the sheets and the executable are absent,
    // which is what the cases run into.
    GameFolder empty;
    empty.Write("short.bin", QByteArray(100, '\0'));
    empty.AddZeros(u"data/menu/menu_us.lgp"_s, 1000);
    const QString game = empty.Path();
    // The expected texts are made by calling the functions directly in this folder, before the
    // program runs. The cases thus follow a changed wording without being edited.
    const struct {
        const char* name;
        QStringList arguments;
        QString expected;
    } cases[] = {
        {"build without a table", {u"build"_s}, WindowBuildErrorText(game)},
        {"install without sheets", {u"install-font"_s, u"menu"_s}, WindowErrorText([&] {
             WriteSheetsToArchive(game, FontTarget::Menu);
         })},
        {"spacing without the executable",
         {u"spacing"_s, u"--story"_s, u"C"_s},
         WindowErrorText([&] { PatchStorySpacing(game, 2); })},
        {"render of a short file",
         {u"render"_s, u"short.bin"_s, u"-o"_s, u"short.png"_s},
         WindowErrorText(
             [&] { PictureOfSheetFile(std::string(100, '\0'), empty.FilePath(u"short.bin"_s)); })},
        {"render of a missing file",
         {u"render"_s, u"none.bin"_s, u"-o"_s, u"none.png"_s},
         WindowErrorText([&] { platform::testing::ReadFixture(empty.FilePath(u"none.bin"_s)); })},
    };
    // Taken after the expected texts were made, so only what the program's runs change is counted.
    const auto before = platform::testing::Snapshot(game);
    for (const auto& c : cases) {
        // An empty expected text would let the comparison below pass for any output that ends in a
        // line break.
        ASSERT_FALSE(c.expected.isEmpty()) << c.name;
        const ProgramRun run = Glyphkiln(c.arguments, game);
        EXPECT_EQ(run.exitCode, 1) << c.name;
        // Looks at the end only, because a build may already have said on standard error that it
        // is starting.
        EXPECT_TRUE(run.err.endsWith(c.expected + u'\n'))
            << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, QString()) << c.name;
    }
    EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(game)),
              QStringList());
}

// The size has to be checked for both areas before the first byte is written; otherwise a failure
// halfway would leave the archive with one new sheet and one old one.
TEST_F(CommandLine, ShortArchiveIsRefusedBeforeItChanges) {
    folder.Write("a.bin", QByteArray(kSheetFileBytes, '\1'));
    folder.Write("b.bin", QByteArray(kSheetFileBytes, '\3'));
    // The archive ends where the area for b.bin would begin, while the area for a.bin begins well
    // before that. Writing first and checking later would therefore leave a trace.
    folder.AddZeros(u"data/menu/menu_us.lgp"_s, kStoryAreaB);
    const auto before = platform::testing::Snapshot(Path());
    const ProgramRun run = Glyphkiln({u"install-font"_s, u"story"_s}, Path());
    EXPECT_EQ(run.exitCode, 1);
    // Standard error is compared as a whole. The direct call made here for its text also runs
    // before the last snapshot, so it must leave the archive unchanged as well.
    EXPECT_EQ(run.err,
              WindowErrorText([&] { WriteSheetsToArchive(Path(), FontTarget::Story); }) + u'\n');
    EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(Path())),
              QStringList());
}

// Covers the refusals that come from the system's permissions, for a job that creates files and
// for one that changes a file.
TEST_F(CommandLine, RefusedWritesFailForAnOrdinaryUserWithTheWindowsTextAndChangeNothing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere; the unprivileged run covers this";
    folder.Write("a.bin", QByteArray(kSheetFileBytes, '\1'));
    folder.Write("b.bin", QByteArray(kSheetFileBytes, '\3'));
    // Both the file and its folder lose write permission. In a writable folder a read-only file
    // could still be replaced by renaming a new one over it.
    platform::testing::MakeReadOnly(folder.FilePath("FF7.exe"));
    platform::testing::MakeReadOnly(Path());
    const struct {
        const char* name;
        QStringList arguments;
        QString expected;
    } cases[] = {
        {"build into a read-only folder", {u"build"_s}, WindowBuildErrorText(Path())},
        {"spacing of a read-only executable",
         {u"spacing"_s, u"--menu"_s, u"A"_s},
         WindowErrorText([&] { PatchMenuSpacing(Path(), 0); })},
    };
    // Taken after the permissions were set and the expected texts were made, so neither shows up
    // as a change.
    const auto before = platform::testing::Snapshot(Path());
    for (const auto& c : cases) {
        ASSERT_FALSE(c.expected.isEmpty()) << c.name;
        const ProgramRun run = Glyphkiln(c.arguments, Path());
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.endsWith(c.expected + u'\n'))
            << c.name << ": " << run.err.toStdString();
    }
    // The snapshot comes first and the permissions are given back next, so that the files in the
    // temporary folder can be deleted at the end.
    const auto after = platform::testing::Snapshot(Path());
    platform::testing::MakeWritable(Path());
    EXPECT_EQ(platform::testing::ChangedFiles(before, after), QStringList());
}

// --- help, version, and the window ------------------------------------------------------------

TEST_F(CommandLine, HelpAndVersionAnswerOnStandardOutputEverywhere) {
    const auto before = platform::testing::Snapshot(Path());
    // Some cases mix requests: --help wins over the invalid "--story Z", and the version is
    // printed without a display even though the xcb platform is named.
    const struct {
        QStringList arguments;
        QStringList said;
    } cases[] = {
        {{u"--help"_s}, {u"Usage: glyphkiln [COMMAND]"_s, u"install-font"_s, u"render"_s}},
        {{u"-h"_s}, {u"spacing"_s}},
        {{u"--help-all"_s},
         {u"Usage: glyphkiln build"_s, u"Usage: glyphkiln install-font"_s,
          u"Usage: glyphkiln spacing"_s, u"Usage: glyphkiln render"_s, u"--punctuation-size"_s}},
        {{u"build"_s, u"--help"_s}, {u"Usage: glyphkiln build [options]"_s, u"--shadow"_s}},
        {{u"install-font"_s, u"-h"_s}, {u"menu|story"_s}},
        {{u"spacing"_s, u"--help"_s, u"--story"_s, u"Z"_s}, {u"--menu"_s}},
        {{u"render"_s, u"--help"_s}, {u"SHEET.bin"_s, u"--output"_s}},
        {{u"--version"_s}, {u"glyphkiln " PROJECT_VERSION_TEXT "\n"_s}},
        {{u"build"_s, u"--version"_s}, {u"glyphkiln " PROJECT_VERSION_TEXT "\n"_s}},
        {{u"-platform"_s, u"xcb"_s, u"-v"_s}, {u"glyphkiln " PROJECT_VERSION_TEXT "\n"_s}},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Glyphkiln(c.arguments, Path());
        const std::string shown = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, 0) << shown;
        // Help is the answer that was asked for, so all of it belongs on standard output and
        // standard error stays empty.
        EXPECT_EQ(run.err, QString()) << shown;
        for (const QString& part : c.said)
            EXPECT_TRUE(run.out.contains(part)) << shown << " lacks " << part.toStdString();
    }
    EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(Path())),
              QStringList());
}

// Chinese characters take two columns in a terminal, so a wrap that counted characters would give
// lines up to twice as wide as planned.
TEST_F(CommandLine, ChineseHelpKeepsToEightyColumns) {
    QProcessEnvironment chinese = platform::testing::EnvironmentWithoutDisplay();
    chinese.insert(u"LANG"_s, u"zh_CN.UTF-8"_s);
    // LC_ALL would outrank LANG and could bring back another language, so it is taken out.
    chinese.remove(u"LC_ALL"_s);
    const ProgramRun run = platform::testing::RunProgram(QStringLiteral(GLYPHKILN_PROGRAM),
                                                         {u"--help-all"_s}, Path(), chinese);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Proves that the Chinese texts were really in use; English help would pass the width check
    // without testing it.
    ASSERT_TRUE(run.out.contains(u"用法"_s)) << run.out.toStdString();
    // At most 79 columns, because many terminals wrap a line that fills the eightieth.
    for (const QString& line : run.out.split(u'\n'))
        EXPECT_LE(platform::DisplayWidth(line), 79) << line.toStdString();
}

// Without a command word the window opens: its start puts the spacing bytes back to B.
TEST_F(CommandLine, WithoutACommandWordTheWindowOpensAndTakesQtsOptions) {
    // Started directly and not through Glyphkiln(), because a window does not end by itself and
    // the test has to look at the folder while it runs.
    QProcess window;
    window.setProcessEnvironment(platform::testing::EnvironmentWithoutDisplay());
    window.setWorkingDirectory(Path());
    window.start(QStringLiteral(GLYPHKILN_PROGRAM), {u"-platform"_s, u"offscreen"_s});
    ASSERT_TRUE(window.waitForStarted());
    bool reset = false;
    // Waits for at most 200 rounds of 50 ms, which is 10 seconds, and stops early once the byte is
    // there or the process has ended.
    for (int i = 0; i < 200 && !reset && window.state() == QProcess::Running; ++i) {
        QTest::qWait(50);
        // The cast is needed: where char is signed, the stored byte reads as a negative number and
        // would never equal the plain number 0xAE.
        reset = Bytes("FF7.exe")[size_t(kMenuOffset)] == char(0xAE);
    }
    EXPECT_TRUE(reset);
    EXPECT_EQ(window.state(), QProcess::Running) << "the window's event loop runs";
    // Ends the process by force, as nobody is there to close the window. Waiting for its end keeps
    // it from outliving the folder it works in.
    window.kill();
    window.waitForFinished();
}

// Anything that does not begin with a command word goes to the window, which must name what it
// cannot take instead of opening without it.
TEST_F(CommandLine, ArgumentsTheWindowCannotTakeAreAUsageError) {
    const auto before = platform::testing::Snapshot(Path());
    // In the first case "build" follows options meant for Qt, so it is no command word. It must be
    // refused and not run as a build, which the snapshot confirms.
    const struct {
        QStringList arguments;
        QString said;
    } cases[] = {
        {{u"-platform"_s, u"offscreen"_s, u"-style"_s, u"fusion"_s, u"build"_s}, u"\"build\""_s},
        {{u"-platform"_s, u"offscreen"_s, u"--frobnicate"_s}, u"\"--frobnicate\""_s},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Glyphkiln(c.arguments, Path());
        EXPECT_EQ(run.exitCode, 2) << c.said.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << run.err.toStdString();
    }
    EXPECT_EQ(platform::testing::ChangedFiles(before, platform::testing::Snapshot(Path())),
              QStringList());
}

// A command, help and the version start without Qt Widgets; only the window loads them, with the
// window's module found beside the program in the build tree.
TEST_F(CommandLine, OnlyTheWindowLoadsQtWidgetsAndItsModule) {
    // Each row gives the arguments, the expected status and whether Qt Widgets must be loaded. The
    // rows with `true` use arguments the window refuses, so its module is loaded and the program
    // still ends by itself with status 2.
    platform::testing::ExpectWidgetsOnlyWithTheWindow(
        BuiltFile(QStringLiteral(GLYPHKILN_PROGRAM)), QStringLiteral(GLYPHKILN_WINDOW_MODULE),
        {
            {{u"--version"_s}, 0, false},
            {{u"--help-all"_s}, 0, false},
            {{u"build"_s}, 0, false},
            {{u"spacing"_s, u"--menu"_s, u"A"_s}, 0, false},
            {{u"view"_s, u"--help"_s}, 0, false},
            {{u"-platform"_s, u"offscreen"_s, u"--frobnicate"_s}, 2, true},
            // The view's arguments are read in its window's module.
            {{u"view"_s, u"-C"_s, u"no/such/folder"_s, u"-platform"_s, u"offscreen"_s}, 2, true},
        },
        Path());
}

// Without a display (and no platform named), the window's start says so and ends with status 1
// instead of Qt's abort; its usage errors come first, as with a display.
TEST_F(CommandLine, TheWindowWithoutADisplaySaysSoAfterItsUsageErrors) {
    // No row names a platform, and the run has no display. Status 1 is for the missing display and
    // status 2 for wrong arguments, which must be found first, although neither window could have
    // opened.
    const struct {
        QStringList arguments;
        int status;
        QString said;
    } cases[] = {
        {{}, 1, u"the window needs a display"_s},
        {{u"view"_s, u"-C"_s, Path()}, 1, u"the window needs a display"_s},
        {{u"--frobnicate"_s}, 2, u"\"--frobnicate\""_s},
        {{u"view"_s, u"-C"_s, u"no/such/folder"_s}, 2, u"no/such/folder"_s},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Glyphkiln(c.arguments, Path());
        const std::string shown = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, c.status) << shown << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.said)) << shown << ": " << run.err.toStdString();
    }
    // The same start under Chinese: the message appears before any window exists, and it must
    // already be translated.
    const ProgramRun chinese = GlyphkilnIn("zh_CN.UTF-8", {}, Path());
    EXPECT_EQ(chinese.exitCode, 1);
    EXPECT_TRUE(chinese.err.contains(u"窗口需要显示器"_s)) << chinese.err.toStdString();
}

// A copy of the program away from its module (in a game folder) opens the window with the module
// of its build, never with one the folder it runs in holds.
TEST_F(CommandLine, ACopyTakesTheBuildsWindowModuleNeverTheCurrentFolders) {
    const QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString program = BuiltFile(QStringLiteral(GLYPHKILN_PROGRAM));
    const QString copy = elsewhere.filePath(u"glyphkiln"_s);
    // QFile::copy carries the permissions over, so the copy can be run.
    ASSERT_TRUE(QFile::copy(program, copy));
    const QString module = QStringLiteral(GLYPHKILN_WINDOW_MODULE);
    const QString name = QFileInfo(module).fileName();
    // The way from the program's folder to the module, usually with ".." steps. It is applied to
    // the current folder below to build the second place.
    const QString fromProgram = QFileInfo(program).absoluteDir().relativeFilePath(module);
    // Planted where a lookup in the current folder, or by the module's path relative to the
    // program taken from the current folder, would find it.
    const QString here = elsewhere.filePath(u"a/b/c/game"_s);
    // With `here` at a/b/c/game, a relative path of "../window/module" would lead to
    // a/b/c/window/module. The nested folders give the ".." steps room inside the temporary
    // folder.
    const QString planted[] = {here + u'/' + name, QDir::cleanPath(here + u'/' + fromProgram)};
    for (const QString& place : planted) {
        // Up to three ".." steps stay below "a". With more, the test would create files outside
        // its own area, so it stops before writing.
        ASSERT_TRUE(place.startsWith(elsewhere.path() + u"/a/"_s)) << place.toStdString();
        // For the first place this also creates `here`, which the run below needs as its current
        // folder.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(place).absolutePath()));
        ASSERT_TRUE(QFile::copy(module, place)) << place.toStdString();
    }
    // Has the system's loader report the libraries it takes in; its "calling init:" lines arrive
    // on standard error among the program's own messages.
    const ProgramRun run =
        platform::testing::RunProgram(copy, {u"-platform"_s, u"offscreen"_s, u"--frobnicate"_s},
                                      here, platform::testing::ReportingLoadedLibraries());
    // The window's own parser refuses the option: the module was loaded and ran.
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"calling init: "_s + QFileInfo(module).canonicalFilePath()))
        << run.err.toStdString();
    // The planted files are true copies of the module, so loading one would work and go unnoticed
    // if its path were not looked for here.
    for (const QString& place : planted)
        EXPECT_FALSE(run.err.contains(u"calling init: "_s + place)) << place.toStdString();
    // A second sign that the window's side ran and that the loader's report was read, without
    // which the missing planted paths would mean little.
    EXPECT_TRUE(platform::testing::HoldsQtWidgets(platform::testing::LoadedLibraries(run)));
}

}  // namespace
}  // namespace glyphkiln
