/*
 * Polls on a timer for an active modal message box, notes what it shows and clicks its OK button.
 */
#include "platform/testing/message_boxes.h"

#include <QApplication>
#include <QPushButton>

namespace platform::testing {

namespace {
constexpr int kPollMilliseconds = 20;
}  // namespace

MessageBoxCloser::MessageBoxCloser() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { CloseActiveBox(); });
    timer_.start(kPollMilliseconds);
}

void MessageBoxCloser::CloseActiveBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    // Recorded while the box is still open, since the click below closes it.
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())});
    box->button(QMessageBox::Ok)->click();
}

}  // namespace platform::testing
