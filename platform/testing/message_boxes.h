#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <vector>

namespace platform::testing {

/// What a message box showed.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
};

/// While it lives, answers every real modal message box with its OK button and records what each
/// showed, in order. It looks a few times per second, so a box opened by a constructor or a click
/// is closed from inside that box's own event loop.
class MessageBoxCloser {
public:
    MessageBoxCloser();

    /// The boxes closed so far.
    const std::vector<ShownBox>& Boxes() const { return boxes_; }

private:
    void CloseActiveBox();

    QTimer timer_;
    std::vector<ShownBox> boxes_;
};

}  // namespace platform::testing
