/*
 * Drives the main window offline through its own widgets: a test clicks, types or scrolls, then
 * reads back preview pixels, label text, files in the folder or the messages shown. The fixture
 * fills a game folder and keeps the scripted prompts that stand in for dialogs. Whatever the
 * window should find at its start must be written before Open, and a font answer must be set
 * before the click that asks for it. Each test gets a fresh fixture, so selections and messages
 * never carry over from one test to the next.
 */
#include "glyphkiln/window/sheet_window.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/window/about_box.h"
#include "glyphkiln/window/image_view.h"
#include "glyphkiln/window/preview.h"
#include "glyphkiln/window/radio_group.h"
#include "glyphkiln/window/tests/form_helpers.h"
#include "glyphkiln/window/tests/game_folder.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/testing/stopped_job.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::ClickItem;
using testing::CountPixels;
using testing::Find;
using testing::FirstRowWith;
using testing::GameFolder;

// qRgb gives an opaque alpha of 255, so these compare equal to what QImage::pixel returns for an
// opaque pixel.
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);
const QRect kWholeStrip{0, 0, kStripWidth, kStripHeight};

// Compared as a whole with the message list, so the \r between the two sentences must stay exactly
// as the window sends it.
const QString kYouYuanMessage =
    u"选择此项后,这两个字的字体将被强制设定为幼圆加粗!\r你可以通过把字体设置为幼圆加粗来与他们协调!"_s;
const QString kFullMessage =
    u"选择此项后,由于有些字体没有这两个字..可能导致这两个字变成空缺\r如果出现这种情况,请换用第1项或者第2项"_s;

// The window is a local of the test body while the folder and prompts are members, so both outlive
// the window that was built on them.
class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        folder.AddGameFiles();
        // 啊, 阿, 埃 at the first three codes.
        folder.AddTable({"C000=\xB0\xA1", "C001=\xB0\xA2", "C002=\xB0\xA3"});
    }

    // Uses EXPECT because the fatal ASSERT macros need a function that returns void; a window that
    // is not exposed in time fails the test, yet is still returned.
    std::unique_ptr<SheetWindow> Open() {
        auto form = std::make_unique<SheetWindow>(prompts, folder.Path());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    // Returns a reference to the picture the view holds. A test that compares before and after a
    // redraw must copy it into a QImage first.
    const QImage& Strip(const SheetWindow& form) {
        return Find<ImageView>(form, "Image3").Picture();
    }
    bool Enabled(const SheetWindow& form, const char* name) {
        return Find<QPushButton>(form, name).isEnabled();
    }

    GameFolder folder;
    platform::testing::ScriptedPrompts prompts;
};

// Pins the starting state that other tests build on: the build button off, and items 4 and 1
// selected in groups 1 and 5.
TEST_F(MainWindow, StartsWithTheChoosersAboutAndGroupsUsableOnly) {
    auto form = Open();
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_FALSE(Enabled(*form, "Button1"));
    EXPECT_TRUE(Enabled(*form, "Button2"));
    EXPECT_FALSE(Enabled(*form, "Button4"));
    EXPECT_FALSE(Enabled(*form, "Button5"));
    EXPECT_TRUE(Enabled(*form, "Button6"));
    EXPECT_TRUE(Enabled(*form, "Button7"));
    EXPECT_EQ(Find<RadioGroup>(*form, "RadioGroup1").ItemIndex(), 4);
    EXPECT_EQ(Find<RadioGroup>(*form, "RadioGroup5").ItemIndex(), 1);
    // Minimum and maximum share the height 388, so only the width can change, between 794 and 850.
    EXPECT_EQ(form->minimumSize(), QSize(794, 388));
    EXPECT_EQ(form->maximumSize(), QSize(850, 388));
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);

    // The strip: red with the blue cell, no text until the first redraw.
    const QImage& strip = Strip(*form);
    ASSERT_EQ(strip.size(), QSize(kStripWidth, kStripHeight));
    EXPECT_EQ(CountPixels(strip, kBlue, {0, 0, 24, 24}), 24 * 24);
    // The blue cell takes 24 * 24 = 576 pixels. Red filling exactly the remainder proves that no
    // glyph or shadow pixel is there yet.
    EXPECT_EQ(CountPixels(strip, kRed, kWholeStrip), kStripWidth * kStripHeight - 24 * 24);
    // Both sheets cleared to the background.
    const QImage& sheetB = Find<ImageView>(*form, "Image2").Picture();
    EXPECT_EQ(sheetB.pixel(255, 4223), kBlue);
}

// A build killed among its renames leaves a record; the window's start finishes it and says so in
// one message.
TEST_F(MainWindow, StartFinishesAStoppedBuildsSheetsAndSaysSo) {
    // The old sheets and the record have to be in place before Open, because the unfinished build
    // is completed while the window starts.
    folder.Write("a.bin", "old a");
    folder.Write("b.bin", "old b");
    platform::testing::PlantStoppedJob(folder.Path(),
                                       {{"a.bin", "new a.bin"}, {"b.bin", "new b.bin"}}, 1);

    const auto form = Open();
    EXPECT_EQ(folder.Read("a.bin"), "new a.bin");
    EXPECT_EQ(folder.Read("b.bin"), "new b.bin");
    // Fatal on purpose: the next check indexes the first message.
    ASSERT_EQ(prompts.Messages().size(), 1);
    EXPECT_TRUE(prompts.Messages()[0].contains(u"\"a.bin\", \"b.bin\" replaced"_s))
        << prompts.Messages()[0].toStdString();
}

TEST_F(MainWindow, ClientAreaScrollsOverTheWholeSheets) {
    auto form = Open();
    auto& scroll = Find<QScrollArea>(*form, "ScrollBox");
    const int viewportHeight = scroll.viewport()->height();
    // A scroll bar's maximum is the content height less the viewport height, so adding the
    // viewport back gives the full 4224 rows whatever the window's height.
    EXPECT_EQ(scroll.verticalScrollBar()->maximum() + viewportHeight, 4224);
    EXPECT_FALSE(scroll.horizontalScrollBar()->isVisible());

    // Scrolled to the end, the sheets' last row and every control move together.
    const QPoint button = Find<QPushButton>(*form, "Button1").mapTo(form.get(), QPoint());
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    const QPoint image = Find<ImageView>(*form, "Image1").mapTo(form.get(), QPoint(0, 4223));
    // Row 4223 scrolled by 4224 - h lands at h - 1, the viewport's last line.
    EXPECT_EQ(image.y(), viewportHeight - 1);
    EXPECT_EQ(Find<QPushButton>(*form, "Button1").mapTo(form.get(), QPoint()),
              button - QPoint(0, scroll.verticalScrollBar()->maximum()));

    // Narrower than the controls: a horizontal scroll bar.
    form->resize(794, 388);
    // Lets the resize and the layout it triggers take effect before the scroll bar is examined.
    QApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(794, 388));
    EXPECT_TRUE(scroll.horizontalScrollBar()->isVisible());
}

// Covers the two font choosers together: the punctuation chooser alone leaves the build disabled,
// while the glyph chooser enables it even when cancelled and overwrites the punctuation font
// either way.
TEST_F(MainWindow, FontChooserEnablesTheBuildAndResetsThePunctuationFont) {
    auto form = Open();
    QFont punctuation(u"DejaVu Serif"_s);
    punctuation.setPixelSize(15);
    prompts.fontAnswers = {punctuation};
    Find<QPushButton>(*form, "Button7").click();
    EXPECT_EQ(form->PunctuationFont(), punctuation);
    EXPECT_FALSE(Enabled(*form, "Button1"));

    // Cancelled: the build is enabled, the glyph font stays and the punctuation font follows it.
    const QFont glyphFont = form->GlyphFont();
    // An empty optional is the scripted form of cancelling the dialog.
    prompts.fontAnswers = {std::nullopt};
    Find<QPushButton>(*form, "Button2").click();
    EXPECT_TRUE(Enabled(*form, "Button1"));
    EXPECT_EQ(form->GlyphFont(), glyphFont);
    EXPECT_EQ(form->PunctuationFont(), glyphFont);
    // The strip starts with red and blue only, so a single white pixel is enough to show that it
    // was redrawn.
    EXPECT_GT(CountPixels(Strip(*form), kWhite, kWholeStrip), 0) << "preview not redrawn";

    // Confirmed: the new glyph font is also the punctuation font and the preview's.
    const QImage before = Strip(*form);
    // Differs from the current glyph font in pixel size alone, so the changed strip below must
    // come from the size.
    QFont chosen = glyphFont;
    chosen.setPixelSize(12);
    prompts.fontAnswers = {chosen};
    Find<QPushButton>(*form, "Button2").click();
    EXPECT_EQ(form->GlyphFont(), chosen);
    EXPECT_EQ(form->PunctuationFont(), chosen);
    EXPECT_NE(Strip(*form), before);
    // The punctuation chooser starts from the font it holds.
    Find<QPushButton>(*form, "Button7").click();
    EXPECT_EQ(prompts.fontRequests.back(), chosen);
}

// Three clicks give one message, since only the second moves the selection; the first and third
// hit the item already selected. Messages accumulate, so the later comparison lists the earlier
// one too.
TEST_F(MainWindow, GroupsActOnlyWhenTheSelectionMoves) {
    auto form = Open();
    auto& variants = Find<RadioGroup>(*form, "RadioGroup5");
    ClickItem(*form, "RadioGroup5", 1);  // already selected
    ClickItem(*form, "RadioGroup5", 0);
    ClickItem(*form, "RadioGroup5", 0);
    EXPECT_EQ(prompts.Messages(), QStringList{kYouYuanMessage});

    // By keyboard: down to item 1 (no message), down to item 2.
    QTest::keyClick(variants.Items()[0], Qt::Key_Down);
    EXPECT_EQ(variants.ItemIndex(), 1);
    QTest::keyClick(variants.Items()[1], Qt::Key_Down);
    EXPECT_EQ(variants.ItemIndex(), 2);
    EXPECT_EQ(prompts.Messages(), (QStringList{kYouYuanMessage, kFullMessage}));

    // The selected spacing and shadow items patch and redraw nothing.
    folder.AddZeros(u"FF7.exe"_s, testing::kExecutableBytes);
    // A copy, so that a redraw of the view's picture cannot change it. The clicks below pick the
    // items selected at start.
    const QImage strip = Strip(*form);
    ClickItem(*form, "RadioGroup2", 1);
    ClickItem(*form, "RadioGroup4", 1);
    ClickItem(*form, "RadioGroup1", 4);
    ClickItem(*form, "RadioGroup3", 0);
    // The file was filled with zeros, so writing any other value over one of them would lower this
    // count.
    EXPECT_EQ(folder.Read(u"FF7.exe"_s).count('\0'), testing::kExecutableBytes);
    EXPECT_EQ(Strip(*form), strip);
    EXPECT_TRUE(prompts.Errors().isEmpty());
}

// Margins are measured from item 0, not added up: after item 3 puts the first white row at top +
// 3, item 1 puts it at top + 1, not top + 4.
TEST_F(MainWindow, TopMarginMovesThePreviewGlyphsButNotTheCell) {
    auto form = Open();
    ClickItem(*form, "RadioGroup1", 0);  // no shadow: only white strokes
    const int top = FirstRowWith(Strip(*form), kWhite);
    ASSERT_GE(top, 0);

    ClickItem(*form, "RadioGroup3", 3);
    EXPECT_EQ(FirstRowWith(Strip(*form), kWhite), top + 3);
    // Three full rows of blue, 72 pixels, show the cell still starting at row 0 with the glyph
    // pushed below them.
    EXPECT_EQ(CountPixels(Strip(*form), kBlue, {0, 0, 24, 3}), 24 * 3);
    // Had the cell moved down with the glyph, blue would appear from row 24 on.
    EXPECT_EQ(CountPixels(Strip(*form), kBlue, {0, 24, 24, 6}), 0);

    ClickItem(*form, "RadioGroup3", 1);
    EXPECT_EQ(FirstRowWith(Strip(*form), kWhite), top + 1);
}

TEST_F(MainWindow, AboutBoxIsOneBoxShownAgainAfterOk) {
    auto form = Open();
    auto& about = Find<AboutBox>(*form, "AboutBox");
    EXPECT_FALSE(about.isVisible());
    Find<QPushButton>(*form, "Button6").click();
    Find<QPushButton>(*form, "Button6").click();
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(about.isModal());
    // Two clicks on the button must still leave a single box among the form's children.
    EXPECT_EQ(form->findChildren<AboutBox*>().size(), 1);
    EXPECT_FALSE(Find<QLabel>(about, "ProgramIcon").pixmap().isNull());

    Find<QPushButton>(about, "OKButton").click();
    EXPECT_FALSE(about.isVisible());
    Find<QPushButton>(*form, "Button6").click();
    EXPECT_TRUE(about.isVisible());

    // Closing the main window ends the event loop even while the box is shown.
    QTimer::singleShot(0, form.get(), &QWidget::close);
    // Keeps a failure from hanging the run: if closing the form does not end the loop, this timer
    // ends it after five seconds with code 1, and the check for 0 fails.
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QApplication::exit(1); });
    stuck.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
}

// The label has one line per font. At start both use the same family and size, hence the counts of
// 2; choosing a glyph font changes both lines, choosing a punctuation font only the second.
TEST_F(MainWindow, FontsInUseShowBesideTheFontButtonsWithStyleAndPixels) {
    auto form = Open();
    const auto shown = [&] { return Find<QLabel>(*form, "FontsInUse").text(); };
    EXPECT_EQ(shown().count(u"%1 px"_s.arg(kDefaultGlyphPixels)), 2) << shown().toStdString();
    EXPECT_EQ(shown().count(form->GlyphFont().family()), 2) << shown().toStdString();

    QFont bold = QFontDatabase::font(InstalledFamily(u"DejaVu Sans"_s), u"Bold"_s, 16);
    // Replaces the 16 point size given above, as a QFont holds either a point size or a pixel
    // size.
    bold.setPixelSize(19);
    prompts.fontAnswers = {bold};
    Find<QPushButton>(*form, "Button2").click();
    EXPECT_EQ(shown(), u"Glyphs: %1\nPunctuation: %1"_s.arg(DescribeFont(bold)));
    EXPECT_TRUE(DescribeFont(bold).contains(u"Bold 19 px"_s)) << DescribeFont(bold).toStdString();

    const QFont punctuation = GlyphFont(form->GlyphFont().family(), 15);
    prompts.fontAnswers = {punctuation};
    Find<QPushButton>(*form, "Button7").click();
    EXPECT_EQ(shown(),
              u"Glyphs: %1\nPunctuation: %2"_s.arg(DescribeFont(bold), DescribeFont(punctuation)));
}

// After a restart the label shows the fonts the settings file gives, as the preview draws them.
TEST_F(MainWindow, FontsInUseShowTheSettingsFilesFontsAtStart) {
    folder.Write(u"glyphkiln.ini"_s,
                 "[glyph]\nfamily=Noto Sans CJK SC\npixelSize=18\n"
                 "[punctuation]\nfamily=WenQuanYi Micro Hei\npixelSize=23\n");
    auto form = Open();
    EXPECT_EQ(prompts.Errors(), QStringList());
    EXPECT_EQ(Find<QLabel>(*form, "FontsInUse").text(),
              u"Glyphs: %1\nPunctuation: %2"_s.arg(DescribeFont(form->GlyphFont()),
                                                   DescribeFont(form->PunctuationFont())));
    // The check above compares the label with the form's own fonts, which could both be wrong
    // alike. This literal and the 23 below tie them to the values in the file.
    EXPECT_TRUE(
        Find<QLabel>(*form, "FontsInUse").text().contains(u"Noto Sans CJK SC Regular 18 px"_s))
        << Find<QLabel>(*form, "FontsInUse").text().toStdString();
    EXPECT_EQ(form->PunctuationFont().pixelSize(), 23);
}

TEST_F(MainWindow, TabVisitsTheControlsInOrderAndEachGroupOnce) {
    auto form = Open();
    prompts.fontAnswers = {std::nullopt};
    // A disabled button cannot take the focus, and the walk starts from the build button, so it
    // has to be enabled first.
    Find<QPushButton>(*form, "Button2").click();  // enables the build
    form->activateWindow();
    // Without an active window QApplication::focusWidget may be null, and the key clicks would
    // have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Find<QPushButton>(*form, "Button1").setFocus();

    QStringList visited;
    // Nine presses make one full round: four buttons and five groups, ending on the build button
    // where it began.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Focus inside a group rests on one of its radio buttons, so the parent is tested and the
        // stop is noted as group name and item index, such as RadioGroup1[4].
        if (const auto* group = qobject_cast<const RadioGroup*>(focus->parentWidget())) {
            const auto item = std::find(group->Items().begin(), group->Items().end(), focus);
            visited << u"%1[%2]"_s.arg(group->objectName()).arg(item - group->Items().begin());
        } else
            visited << focus->objectName();
    }
    // The two archive buttons are still disabled and skipped.
    EXPECT_EQ(visited, (QStringList{u"Button2"_s, u"RadioGroup1[4]"_s, u"RadioGroup2[1]"_s,
                                    u"RadioGroup3[0]"_s, u"Button6"_s, u"RadioGroup4[1]"_s,
                                    u"RadioGroup5[1]"_s, u"Button7"_s, u"Button1"_s}));
}

}  // namespace
}  // namespace glyphkiln
