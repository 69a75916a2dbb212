// The main window's controls: where they stand, what they say and how they start.
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "glyphkiln/window/caption_font.h"
#include "glyphkiln/window/image_view.h"
#include "glyphkiln/window/main_form.h"
#include "glyphkiln/window/preview.h"
#include "glyphkiln/window/radio_group.h"

namespace glyphkiln {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kCaptionFontPixels = 11;
// Only the width can change, as the minimum and maximum heights are equal. RadioGroup5 ends at 696
// + 121 = 817, which leaves 33 pixels beside it at the full 850, room for the vertical scroll bar;
// at 794 the user has to scroll sideways to see all of it.
constexpr int kMinWidth = 794;
constexpr int kMaxWidth = 850;
constexpr int kHeight = 388;

// Positions count from the corner of client_. The sheets start 280 pixels apart, so they stay
// clear of each other while kSheetWidth is at most 280. The strip starts at y 14 and the groups
// below it at y 56, which leaves it 42 rows.
constexpr QRect kImage1Rect{8, 0, kSheetWidth, kSheetHeight};
constexpr QRect kImage2Rect{288, 0, kSheetWidth, kSheetHeight};
constexpr QRect kImage3Rect{561, 14, kStripWidth, kStripHeight};

// The handlers use an item's position as its value, here the shadow mode, so reordering or
// inserting items changes what a choice means. The same goes for the three lists below.
const QStringList kShadowItems{u"无"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
const QStringList kSpacingItems{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
const QStringList kMarginItems{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
const QStringList kVariantItems{u"晄 | 瞭(幼圆体)"_s, u"晃 | 了(自选体)"_s, u"晄 | 瞭(自选体)"_s};
}  // namespace

// Must run before FormCreate and any handler, since the control pointers have no value until then.
// The image views keep references to sheets_ and strip_, so the code draws into those same objects
// afterwards.
void TForm1::CreateControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(u"Glyphkiln   by  Quorvane"_s);
    // With Qt::CustomizeWindowHint the title bar gets only the parts listed. There is no maximise
    // button among them, in keeping with the size limits below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setMinimumSize(kMinWidth, kHeight);
    setMaximumSize(kMaxWidth, kHeight);
    resize(kMaxWidth, kHeight);
    // Controls created below inherit this font unless they set their own.
    setFont(CaptionFont(kCaptionFontPixels));

    // Every control sits on one client widget inside a scroll area, so they all scroll together
    // and both sheets can be seen down to their last row.
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setFocusPolicy(Qt::NoFocus);  // the tab key visits the controls only
    ScrollBox->setBackgroundRole(QPalette::Button);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox);
    // Has no parent yet; setWidget at the end hands it to the scroll area, which then owns it
    // together with the controls on it.
    client_ = new QWidget;
    client_->setBackgroundRole(QPalette::Button);
    client_->setAutoFillBackground(true);

    Image1 = new ImageView(sheets_.a, client_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kImage1Rect);
    Image2 = new ImageView(sheets_.b, client_);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(kImage2Rect);
    Image3 = new ImageView(strip_, client_);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(kImage3Rect);

    // Creation order is the tab order.
    Button1 =
        MakeButton("Button1", u"写全部字"_s, {706, 148, 105, 25}, false, &TForm1::Button1Click);
    // The only button of the build chain that starts enabled: its click enables Button1, and a
    // finished build enables Button4 and Button5.
    Button2 = MakeButton("Button2", u"设置字体"_s, {706, 68, 105, 25}, true, &TForm1::Button2Click);
    // Starts on item 4, which is "D", because item 0 stands for no shadow.
    RadioGroup1 = MakeRadioGroup("RadioGroup1", u"阴影选择"_s, kShadowItems, 4, {552, 56, 65, 153},
                                 &TForm1::RadioGroup1Click);
    Button4 =
        MakeButton("Button4", u"写入菜单"_s, {706, 188, 105, 25}, false, &TForm1::Button4Click);
    Button5 =
        MakeButton("Button5", u"写入剧情"_s, {706, 228, 105, 25}, false, &TForm1::Button5Click);
    RadioGroup2 = MakeRadioGroup("RadioGroup2", u"剧情间距"_s, kSpacingItems, 1,
                                 {624, 216, 65, 137}, &TForm1::RadioGroup2Click);
    // Item 0 matches the initial value of TopMargin, so group and member agree before the first
    // click.
    RadioGroup3 = MakeRadioGroup("RadioGroup3", u"上部空出"_s, kMarginItems, 0, {624, 56, 65, 153},
                                 &TForm1::RadioGroup3Click);
    Button6 = MakeButton("Button6", u"关于"_s, {706, 268, 105, 25}, true, &TForm1::Button6Click);
    RadioGroup4 = MakeRadioGroup("RadioGroup4", u"菜单间距"_s, kSpacingItems, 1,
                                 {552, 216, 65, 137}, &TForm1::RadioGroup4Click);
    RadioGroup5 = MakeRadioGroup("RadioGroup5", u"晄/晃  瞭/了  选择"_s, kVariantItems, 1,
                                 {696, 0, 121, 65}, &TForm1::RadioGroup5Click);
    Button7 =
        MakeButton("Button7", u"标点字体"_s, {706, 108, 105, 25}, true, &TForm1::Button7Click);

    // The scroll range reaches exactly to the controls' right and bottom edges.
    const QRect extent = client_->childrenRect();
    // QRect::right() is left + width - 1, so the width needs the 1 back: a control at 696 with
    // width 121 has right() = 816 and needs 817 columns. This has to follow the last control, or
    // later ones could lie outside the scroll range.
    client_->setFixedSize(extent.right() + 1, extent.bottom() + 1);
    ScrollBox->setWidget(client_);
}

// The rectangle is in client_ coordinates, and client_ owns the button. `click` is the member slot
// to run on this window.
QPushButton* TForm1::MakeButton(const char* name, const QString& caption, const QRect& rect,
                                bool enabled, void (TForm1::*click)()) {
    auto* button = new QPushButton(caption, client_);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(rect);
    button->setEnabled(enabled);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, click);
    return button;
}

RadioGroup* TForm1::MakeRadioGroup(const char* name, const QString& caption,
                                   const QStringList& items, int itemIndex, const QRect& rect,
                                   void (TForm1::*click)()) {
    auto* group = new RadioGroup(caption, items, itemIndex, client_);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(rect);
    // Connected after the group has received its starting item, so setting up the window does not
    // run the handlers, two of which patch the game's spacing.
    connect(group, &RadioGroup::Click, this, click);
    return group;
}

}  // namespace glyphkiln
