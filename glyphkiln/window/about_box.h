#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace glyphkiln {

/// The About box: the program's picture, name, author and contact. Shown without blocking and
/// hidden again by "OK" or its title bar; the same box serves every showing.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

    /// Makes the box visible (centred on the screen when it was hidden) and brings it to the front.
    void ShowAbout();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Label1;
    QPushButton* OKButton;

public slots:
    void OKButtonClick();
};

}  // namespace glyphkiln
