#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace glyphkiln {

/// glyphkiln's About box: the program's picture, name, author and contact. The main window shows it
/// without blocking; "OK" (onOkClicked) or the title bar hides it again and calls no logic. The
/// same box serves every showing. The controls' object names ("AboutBox", "Panel1", "ProgramIcon",
/// "ProductName", "Version", "Label1", "OKButton") are set where the constructor creates them.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    /// Makes the box visible (centred on the screen when it was hidden) and brings it to the front.
    void ShowAbout();

public slots:
    void onOkClicked();

private:
    QFrame* panel_;
    QLabel* picture_;
    QLabel* productName_;
    QLabel* author_;
    QLabel* contact_;
    QPushButton* okButton_;
};

}  // namespace glyphkiln
