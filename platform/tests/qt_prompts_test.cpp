#include "platform/qt_prompts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/error.h"
#include "platform/testing/qt_printers.h"

namespace {

TEST(QtPrompts, ShowsARealErrorBoxWithTheTitleAndOneOkButton) {
    platform::QtPrompts prompts(QStringLiteral("Glyphkiln"));
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    platform::RunGuarded(prompts, [] { throw platform::IoError(platform::IoCode::AccessDenied); });
    EXPECT_EQ(title, "Glyphkiln");
    EXPECT_EQ(text, "File access denied.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}

}  // namespace
