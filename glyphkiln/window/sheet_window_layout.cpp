// The main window's controls: where they stand, what they say and how they start. Each control's
// object name (the designer's name, which accessibility tools and tests look for) is set here,
// next to the member that holds it.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/window/image_view.h"
#include "glyphkiln/window/preview.h"
#include "glyphkiln/window/radio_group.h"
#include "glyphkiln/window/sheet_window.h"
#include "platform/caption_font.h"

namespace glyphkiln {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kCaptionFontPixels = 11;
constexpr int kMinWidth = 794;
constexpr int kMaxWidth = 850;
constexpr int kHeight = 388;

constexpr QRect kSheetARect{8, 0, kSheetWidth, kSheetHeight};
constexpr QRect kSheetBRect{288, 0, kSheetWidth, kSheetHeight};
constexpr QRect kPreviewRect{561, 14, kStripWidth, kStripHeight};
// Below the buttons, inside the controls' extent.
constexpr QRect kFontsInUseRect{697, 298, 120, 84};

// One item per ShadowMode, per spacing option, per pixel of margin and per Variant, in order.
const QStringList kShadowItems{u"无"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
const QStringList kSpacingItems{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
const QStringList kMarginItems{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
const QStringList kVariantItems{u"晄 | 瞭(幼圆体)"_s, u"晃 | 了(自选体)"_s, u"晄 | 瞭(自选体)"_s};
}  // namespace

void SheetWindow::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(u"Glyphkiln   by  Quorvane"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(kMinWidth, kHeight);
    setMaximumSize(kMaxWidth, kHeight);
    resize(kMaxWidth, kHeight);
    setFont(platform::CaptionFont(kCaptionFontPixels));

    // Every control sits on one client widget inside a scroll area, so they all scroll together
    // and both sheets can be seen down to their last row.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("ScrollBox"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);  // the tab key visits the controls only
    scrollArea_->setBackgroundRole(QPalette::Button);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    client_ = new QWidget;
    client_->setBackgroundRole(QPalette::Button);
    client_->setAutoFillBackground(true);

    sheetAView_ = new ImageView(builder_.SheetImages().a, client_);
    sheetAView_->setObjectName(QStringLiteral("Image1"));
    sheetAView_->setGeometry(kSheetARect);
    sheetBView_ = new ImageView(builder_.SheetImages().b, client_);
    sheetBView_->setObjectName(QStringLiteral("Image2"));
    sheetBView_->setGeometry(kSheetBRect);
    previewView_ = new ImageView(strip_, client_);
    previewView_->setObjectName(QStringLiteral("Image3"));
    previewView_->setGeometry(kPreviewRect);

    // Creation order is the tab order.
    buildButton_ = MakeButton("Button1", u"写全部字"_s, {706, 148, 105, 25}, false,
                              &SheetWindow::onBuildClicked);
    MakeButton("Button2", u"设置字体"_s, {706, 68, 105, 25}, true,
               &SheetWindow::onGlyphFontClicked);
    shadowGroup_ = MakeRadioGroup("RadioGroup1", u"阴影选择"_s, kShadowItems, int(kStartShadowMode),
                                  {552, 56, 65, 153}, &SheetWindow::onShadowChanged);
    writeMenuButton_ = MakeButton("Button4", u"写入菜单"_s, {706, 188, 105, 25}, false,
                                  &SheetWindow::onWriteMenuClicked);
    writeStoryButton_ = MakeButton("Button5", u"写入剧情"_s, {706, 228, 105, 25}, false,
                                   &SheetWindow::onWriteStoryClicked);
    storySpacingGroup_ =
        MakeRadioGroup("RadioGroup2", u"剧情间距"_s, kSpacingItems, kStartSpacingOption,
                       {624, 216, 65, 137}, &SheetWindow::onStorySpacingChanged);
    topMarginGroup_ = MakeRadioGroup("RadioGroup3", u"上部空出"_s, kMarginItems, kStartTopMargin,
                                     {624, 56, 65, 153}, &SheetWindow::onTopMarginChanged);
    MakeButton("Button6", u"关于"_s, {706, 268, 105, 25}, true, &SheetWindow::onAboutClicked);
    menuSpacingGroup_ =
        MakeRadioGroup("RadioGroup4", u"菜单间距"_s, kSpacingItems, kStartSpacingOption,
                       {552, 216, 65, 137}, &SheetWindow::onMenuSpacingChanged);
    variantGroup_ =
        MakeRadioGroup("RadioGroup5", u"晄/晃  瞭/了  选择"_s, kVariantItems, int(kStartVariant),
                       {696, 0, 121, 65}, &SheetWindow::onVariantChanged);
    MakeButton("Button7", u"标点字体"_s, {706, 108, 105, 25}, true,
               &SheetWindow::onPunctuationFontClicked);

    // Not a designer control: the fonts in use, read without opening a chooser.
    fontsInUseLabel_ = new QLabel(client_);
    fontsInUseLabel_->setObjectName(QStringLiteral("FontsInUse"));
    fontsInUseLabel_->setGeometry(kFontsInUseRect);
    fontsInUseLabel_->setWordWrap(true);
    fontsInUseLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The scroll range reaches exactly to the controls' right and bottom edges.
    const QRect extent = client_->childrenRect();
    client_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
    scrollArea_->setWidget(client_);
}

QPushButton* SheetWindow::MakeButton(const char* name, const QString& caption, const QRect& rect,
                                     bool enabled, void (SheetWindow::*click)()) {
    auto* button = new QPushButton(caption, client_);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(rect);
    button->setEnabled(enabled);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, click);
    return button;
}

RadioGroup* SheetWindow::MakeRadioGroup(const char* name, const QString& caption,
                                        const QStringList& items, int itemIndex, const QRect& rect,
                                        void (SheetWindow::*click)()) {
    auto* group = new RadioGroup(caption, items, itemIndex, client_);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(rect);
    connect(group, &RadioGroup::clicked, this, click);
    return group;
}

}  // namespace glyphkiln
