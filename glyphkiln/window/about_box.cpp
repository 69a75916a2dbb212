#include "glyphkiln/window/about_box.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "glyphkiln/window/caption_font.h"

namespace glyphkiln {

namespace {
constexpr QSize kClientSize{263, 362};
constexpr QRect kPanelRect{16, 4, 233, 321};
constexpr QRect kPictureRect{24, 32, 185, 241};
constexpr QRect kProductNameRect{16, 8, 178, 20};
constexpr QRect kVersionRect{80, 280, 64, 16};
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

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(kClientSize);
    setFont(CaptionFont(kDialogFontPixels));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(kPanelRect);
    // A raised inner bevel inside a lowered outer one: an etched frame.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(kPictureRect);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    ProgramIcon->setPixmap(
        QPixmap(QString::fromLatin1(kPicturePath))
            .scaled(kPictureRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));

    ProductName = MakeLabel("ProductName", QStringLiteral("      Glyphkiln      "),
                            kProductNameRect, CaptionFont(kProductNamePixels, true), Panel1);
    Version = MakeLabel("Version", QStringLiteral("Quorvane"), kVersionRect,
                        CaptionFont(kLabelPixels), Panel1);
    Label1 = MakeLabel("Label1", QCoreApplication::translate("AboutBox", "see README"),
                       kContactRect, CaptionFont(kLabelPixels), Panel1);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(kOkButtonRect);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::ShowAbout() {
    if (!isVisible()) {
        const QScreen* screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void TAboutBox::OKButtonClick() { close(); }

}  // namespace glyphkiln
