/*
 * Lays out a small fixed-size dialog from constant rectangles and shows it on request. The
 * constructor builds every control once as a child of the dialog or its panel, so Qt deletes them
 * with their parent. Closing merely hides the box, and ShowAbout centres it again before the next
 * showing.
 */
#include "glyphkiln/window/about_box.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "platform/caption_font.h"

namespace glyphkiln {

namespace {
constexpr QSize kClientSize{263, 362};
constexpr QRect kPanelRect{16, 4, 233, 321};
// This rectangle and the three label ones count from the panel's corner, not the dialog's: the
// picture stands at (16 + 24, 4 + 32) = (40, 36) in the dialog.
constexpr QRect kPictureRect{24, 32, 185, 241};
constexpr QRect kProductNameRect{16, 8, 178, 20};
constexpr QRect kAuthorRect{80, 280, 64, 16};
constexpr QRect kContactRect{56, 296, 131, 16};
constexpr QRect kOkButtonRect{95, 332, 75, 25};
constexpr int kDialogFontPixels = 11;
constexpr int kProductNamePixels = 16;
constexpr int kLabelPixels = 13;
constexpr char kPicturePath[] = ":/glyphkiln/about_picture.jpg";

QLabel* MakeLabel(const char* name, const QString& caption, const QRect& rect, const QFont& font,
                  QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(rect);
    label->setFont(font);
    return label;
}
}  // namespace

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kClientSize);
    // Controls without a font of their own, here the OK button, inherit this one.
    setFont(platform::CaptionFont(kDialogFontPixels));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    panel_ = new QFrame(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(kPanelRect);
    // A raised inner bevel inside a lowered outer one: an etched frame.
    panel_->setFrameStyle(QFrame::Box | QFrame::Sunken);

    picture_ = new QLabel(panel_);
    picture_->setObjectName(QStringLiteral("ProgramIcon"));
    picture_->setGeometry(kPictureRect);
    picture_->setAlignment(Qt::AlignCenter);
    // Scaled to fit without distortion: a 370 by 300 picture would become 185 by 150, centred in
    // the label's 241 rows.
    picture_->setPixmap(
        QPixmap(QString::fromLatin1(kPicturePath))
            .scaled(kPictureRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    productName_ =
        MakeLabel("ProductName", QStringLiteral("      Glyphkiln      "), kProductNameRect,
                  platform::CaptionFont(kProductNamePixels, true), panel_);
    author_ = MakeLabel("Version", QStringLiteral("Quorvane"), kAuthorRect,
                        platform::CaptionFont(kLabelPixels), panel_);
    contact_ = MakeLabel("Label1", tr("see README"), kContactRect,
                         platform::CaptionFont(kLabelPixels), panel_);

    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("OKButton"));
    okButton_->setGeometry(kOkButtonRect);
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &AboutBox::onOkClicked);
}

void AboutBox::ShowAbout() {
    // A box that is already open stays where the user moved it.
    if (!isVisible()) {
        const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            // move() places the outer frame, so the frame is what gets centred. With a free area
            // of 1920 by 1040 at (0, 0) the centre is (959, 519), and a 263 by 362 frame goes to
            // (828, 339).
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    show();
    // show() does nothing for a visible box; these two calls bring one that is covered by other
    // windows to the front.
    raise();
    activateWindow();
}

// Qt::WA_DeleteOnClose is not set, so close() leaves the object alive for the next showing.
void AboutBox::onOkClicked() { close(); }

}  // namespace glyphkiln
