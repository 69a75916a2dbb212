// The window's buttons and groups reaching the game files, and errors reaching the error box.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "glyphkiln/gamefiles/archive_injection.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/window/image_view.h"
#include "glyphkiln/window/radio_group.h"
#include "glyphkiln/window/sheet_window.h"
#include "glyphkiln/window/tests/form_helpers.h"
#include "glyphkiln/window/tests/game_folder.h"
#include "platform/full_path.h"
#include "platform/prompts.h"
#include "platform/qt_prompts.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/scripted_prompts.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::ClickItem;
using testing::CountPixels;
using testing::Find;
using testing::GameFolder;

// Equals 256 × 4224, one byte for each pixel of a sheet of that size.
constexpr qsizetype kSheetFileBytes = 1081344;
const QString kExecutable = u"FF7.exe"_s;
const QString kArchive = u"data/menu/menu_us.lgp"_s;

// Gathers single bytes in the order of `offsets`, so that places far apart compare with one
// literal. The file must reach past every offset, because `at` does not accept an index out of
// range.
QByteArray BytesAt(const QByteArray& file, std::initializer_list<qsizetype> offsets) {
    QByteArray bytes;
    for (qsizetype offset : offsets) bytes += file.at(offset);
    return bytes;
}

TEST(MainWindowWiring, BuildWritesTheSheetsAndTheButtonsCopyThemIntoTheArchive) {
    GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable({"C000=\xB0\xA1", "C001=\xB0\xA2", "C002=\xB0\xA3"});
    platform::testing::ScriptedPrompts prompts;
    SheetWindow form(prompts, folder.Path());
    Find<QPushButton>(form, "Button2").click();  // cancelled chooser; enables the build
    Find<QPushButton>(form, "Button1").click();

    EXPECT_TRUE(prompts.Errors().isEmpty()) << prompts.Errors().join(u'\n').toStdString();
    // The spec's two texts; shadow D leaves these cells, which one more line of the end says.
    ASSERT_EQ(prompts.Messages().size(), 2);
    EXPECT_EQ(prompts.Messages()[0], u"可能需要几分钟时间,请耐心等待完成提示"_s);
    EXPECT_TRUE(prompts.Messages()[1].startsWith(
        u"游戏里面的所有字符都写出来咯! ^_^ \rOnly the shadow of "_s))
        << prompts.Messages()[1].toStdString();
    const QByteArray sheetA = folder.Read(u"a.bin"_s);
    const QByteArray sheetB = folder.Read(u"b.bin"_s);
    ASSERT_EQ(sheetA.size(), kSheetFileBytes);
    ASSERT_EQ(sheetB.size(), kSheetFileBytes);
    EXPECT_NE(sheetA.count('\0'), kSheetFileBytes) << "C000 drawn into the first cell";
    EXPECT_TRUE(Find<QPushButton>(form, "Button4").isEnabled());
    EXPECT_TRUE(Find<QPushButton>(form, "Button5").isEnabled());
    const QImage& sheet = Find<ImageView>(form, "Image1").Picture();
    EXPECT_GT(CountPixels(sheet, qRgb(255, 255, 255), {0, 0, 24, 24}), 0);

    prompts.shown.clear();
    Find<QPushButton>(form, "Button4").click();
    Find<QPushButton>(form, "Button5").click();
    EXPECT_EQ(prompts.Messages(), (QStringList{FontWrittenMessage(FontTarget::Menu),
                                               FontWrittenMessage(FontTarget::Story)}));
    const QByteArray archive = folder.Read(kArchive);
    ASSERT_EQ(archive.size(), testing::kArchiveBytes);
    EXPECT_EQ(archive.mid(1707248, kSheetFileBytes), sheetA);  // menu
    EXPECT_EQ(archive.mid(5904120, kSheetFileBytes), sheetB);
    EXPECT_EQ(archive.mid(3805684, kSheetFileBytes), sheetA);  // story
    EXPECT_EQ(archive.mid(8002556, kSheetFileBytes), sheetB);
}

TEST(MainWindowWiring, SpacingGroupsPatchTheExecutable) {
    GameFolder folder;
    folder.AddGameFiles();
    platform::testing::ScriptedPrompts prompts;
    SheetWindow form(prompts, folder.Path());
    // Story spacing is held in three places and menu spacing in one, which lies 56 bytes before
    // the third story byte. All four start at 0xAE, option "B".
    const qsizetype story1 = 3844580, story2 = 3845069, story3 = 5823119, menu = 5823063;
    EXPECT_EQ(BytesAt(folder.Read(kExecutable), {story1, story2, story3, menu}),
              QByteArray("\xAE\xAE\xAE\xAE"));

    ClickItem(form, "RadioGroup2", 2);  // story "C"
    EXPECT_EQ(BytesAt(folder.Read(kExecutable), {story1, story2, story3, menu}),
              QByteArray("\x2E\x2E\x2E\xAE"));
    ClickItem(form, "RadioGroup4", 4);  // menu "E"
    const QByteArray executable = folder.Read(kExecutable);
    EXPECT_EQ(BytesAt(executable, {story1, story2, story3, menu}), QByteArray("\x2E\x2E\x2E\x8D"));
    // The other bytes of this executable are zero and the four patched ones are not, so the count
    // proves that nothing else was written.
    EXPECT_EQ(executable.count('\0'), testing::kExecutableBytes - 4);
    EXPECT_TRUE(prompts.shown.empty());
    // The patches redraw the preview: the last one with the menu spacing.
    EXPECT_GT(CountPixels(Find<ImageView>(form, "Image3").Picture(), qRgb(255, 255, 255),
                          {0, 0, 110, 30}),
              0);
}

// The bytes a start finds at the story offsets (in file order) and the menu offset.
struct StartBytesCase {
    const char* label;
    // The three story bytes, then the menu byte. A literal passed to QByteArray ends at its first
    // zero byte, so the all-zero case gives a length and a fill character instead.
    QByteArray found;
    int storyOption;  // what the groups select after the start
    int menuOption;
    bool written;  // whether the start put "B" back
};

// GoogleTest finds this by argument type and prints the label; without it a failure would dump the
// raw bytes of the struct.
void PrintTo(const StartBytesCase& c, std::ostream* os) { *os << c.label; }

class StartSpacingBytes : public ::testing::TestWithParam<StartBytesCase> {};

TEST_P(StartSpacingBytes, SelectOptionsTheExecutableHoldsAndWriteOnlyWhereNoneMatches) {
    const StartBytesCase& c = GetParam();
    GameFolder folder;
    folder.AddGameFiles();
    // Same order as the bytes in `found`, so one index serves both.
    const qsizetype offsets[] = {3844580, 3845069, 5823119, 5823063};
    QByteArray executable = folder.Read(kExecutable);
    for (int i = 0; i < 4; ++i) executable[offsets[i]] = c.found[i];
    folder.Write(kExecutable, executable);
    // An hour back, so that any write shows in the time.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-3600);
    {
        // `setFileTime` needs an open file. The block closes it again before the window is
        // constructed and reads it.
        QFile file(folder.FilePath(kExecutable));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(before, QFileDevice::FileModificationTime));
    }

    platform::testing::ScriptedPrompts prompts;
    SheetWindow form(prompts, folder.Path());
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_EQ(Find<RadioGroup>(form, "RadioGroup2").ItemIndex(), c.storyOption);
    EXPECT_EQ(Find<RadioGroup>(form, "RadioGroup4").ItemIndex(), c.menuOption);
    const QByteArray after = folder.Read(kExecutable);
    const QFileInfo info(folder.FilePath(kExecutable));
    // Meaningful only when the start wrote something; the other branch checks that no such file
    // exists.
    const QByteArray kept = folder.Read(kExecutable + u".bak"_s);
    if (c.written) {
        EXPECT_EQ(BytesAt(after, {offsets[0], offsets[1], offsets[2], offsets[3]}),
                  QByteArray("\xAE\xAE\xAE\xAE"));
        // `executable` still holds the bytes from before the start, so the copy must have been
        // taken ahead of the write.
        EXPECT_EQ(kept, executable) << "the first change keeps a copy";
        EXPECT_TRUE(Find<ImageView>(form, "Image3").Picture().size() == QSize(110, 30));
    } else {
        EXPECT_EQ(after, executable);
        // Compared in whole seconds, as a file system may store times more coarsely than QDateTime
        // does.
        EXPECT_EQ(info.lastModified().toSecsSinceEpoch(), before.toSecsSinceEpoch());
        EXPECT_FALSE(QFile::exists(folder.FilePath(kExecutable + u".bak"_s)));
        // The preview shows the spacing found: glyphs drawn at once.
        EXPECT_GT(CountPixels(Find<ImageView>(form, "Image3").Picture(), qRgb(255, 255, 255),
                              {0, 0, 110, 30}),
                  0);
    }
    // A choice moves from what the start selected: "A", or "B" when "A" is selected.
    const int other = c.storyOption == 0 ? 1 : 0;
    // Clicking the selected item would write nothing, so the choice has to differ: a start at "A"
    // goes to 1, the others go to 0.
    ClickItem(form, "RadioGroup2", other);
    EXPECT_EQ(folder.Read(kExecutable).at(offsets[0]),
              char(kSpacingChoices[size_t(other)].spacingByte));
}

// In "StoryBytesDisagree" each story byte is a known option, but 2E 8F 2E is no single one. In
// "MenuByteOfNoOption" the story bytes are a valid "C", yet one unknown menu byte resets both
// groups to "B".
INSTANTIATE_TEST_SUITE_P(
    MainWindowWiring, StartSpacingBytes,
    ::testing::Values(
        StartBytesCase{"StoryCMenuD", QByteArray("\x2E\x2E\x2E\x8F"), 2, 3, false},
        StartBytesCase{"StoryAMenuE", QByteArray("\xC4\xC4\xC4\x8D"), 0, 4, false},
        StartBytesCase{"NoOption", QByteArray(4, '\0'), 1, 1, true},
        StartBytesCase{"StoryBytesDisagree", QByteArray("\x2E\x8F\x2E\x8F"), 1, 1, true},
        StartBytesCase{"MenuByteOfNoOption", QByteArray("\x2E\x2E\x2E\x01"), 1, 1, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MainWindowWiring, StartWithoutExecutableShowsOneErrorAndOpensWithAnEmptyStrip) {
    GameFolder folder;
    platform::testing::ScriptedPrompts prompts;
    SheetWindow form(prompts, folder.Path());
    // The known words first, then the file they are about.
    const QString notFound =
        u"File not found: \"%1\"."_s.arg(platform::FullPath(folder.FilePath(kExecutable)));
    EXPECT_EQ(prompts.Errors(), QStringList{notFound});
    // Errors are only part of what is recorded, so this also rules out an extra message.
    EXPECT_EQ(prompts.shown.size(), 1u);
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_TRUE(Find<ImageView>(form, "Image3").Picture().isNull());

    // A patch fails the same way and the group keeps its new selection.
    ClickItem(form, "RadioGroup2", 0);
    EXPECT_EQ(prompts.Errors(), (QStringList{notFound, notFound}));
    // The selection moves even though the write failed, so after an error the group can differ
    // from what is on disk.
    EXPECT_EQ(Find<RadioGroup>(form, "RadioGroup2").ItemIndex(), 0);

    // The first redraw fills the strip.
    ClickItem(form, "RadioGroup1", 0);
    // Drawing the preview does not need the executable; choosing a shadow option is enough.
    EXPECT_EQ(Find<ImageView>(form, "Image3").Picture().size(), QSize(110, 30));
    // The failed patch must not leave a new, empty executable behind.
    EXPECT_FALSE(QFile::exists(folder.FilePath(kExecutable)));
}

// The real dialogs: the standard error box carries the application title and the error icon.
TEST(MainWindowWiring, RealErrorBoxAtStartUp) {
    GameFolder folder;
    platform::QtPrompts prompts(u"Glyphkiln"_s);
    std::vector<platform::testing::ShownBox> boxes;
    {
        // The error box is shown from the window's constructor and blocks until it is dismissed,
        // so the closer has to exist first. The list is copied out so that it can be checked after
        // both are gone.
        const platform::testing::MessageBoxCloser closer;
        SheetWindow form(prompts, folder.Path());
        boxes = closer.Boxes();
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, u"Glyphkiln"_s);
    EXPECT_EQ(boxes[0].text,
              u"File not found: \"%1\"."_s.arg(platform::FullPath(folder.FilePath(kExecutable))));
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].buttons, 1);
}

// The real boxes of a build whose glyphs leave their cells: the start and end messages, then the
// box naming each code with its character and what keeps the glyphs inside.
TEST(MainWindowWiring, RealBoxesOfABuildSayWhatKeepsTheGlyphsInside) {
    GameFolder folder;
    folder.AddGameFiles();
    folder.AddTable({"C000=\xC1\xCB", "C001=\xB0\xA1"});  // 了 啊
    folder.Write(u"glyphkiln.ini"_s, "[drawing]\nmargin=4\n[glyph]\npixelSize=24\n");
    platform::QtPrompts prompts(u"Glyphkiln"_s);
    std::vector<platform::testing::ShownBox> boxes;
    {
        const platform::testing::MessageBoxCloser closer;
        SheetWindow form(prompts, folder.Path());
        Find<QPushButton>(form, "Button1").click();
        boxes = closer.Boxes();
    }
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, u"可能需要几分钟时间,请耐心等待完成提示"_s);
    // Every code outside has its glyph outside: no line on shadows alone.
    EXPECT_EQ(boxes[1].text, u"游戏里面的所有字符都写出来咯! ^_^ "_s);
    const QString outside = boxes[2].text;
    EXPECT_TRUE(outside.contains(u"\nC000 了: 4 px past the bottom edge\nC001 啊: "_s))
        << outside.toStdString();
    EXPECT_TRUE(outside.contains(u"Every glyph fits at "_s) &&
                outside.contains(u"a top margin (\"上部空出\") of 0"_s))
        << outside.toStdString();
}

}  // namespace
}  // namespace glyphkiln
