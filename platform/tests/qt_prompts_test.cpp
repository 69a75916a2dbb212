/*
 * Raises an error inside RunGuarded with real prompts and reads back the message box that came up,
 * checking its title, text, icon and button count.
 */
#include "platform/qt_prompts.h"

#include <gtest/gtest.h>

#include <QMessageBox>

#include "platform/error.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/qt_printers.h"

namespace {

TEST(QtPrompts, ShowsARealErrorBoxWithTheTitleAndOneOkButton) {
    platform::QtPrompts prompts(QStringLiteral("Glyphkiln"));
    const platform::testing::MessageBoxCloser closer;
    platform::RunGuarded(prompts,
                         [] { throw platform::Error(QStringLiteral("File access denied")); });
    ASSERT_EQ(closer.Boxes().size(), 1u);
    const platform::testing::ShownBox& box = closer.Boxes().front();
    EXPECT_EQ(box.title, "Glyphkiln");
    // The thrown text has no full stop; the shown one ends with it.
    EXPECT_EQ(box.text, "File access denied.");
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, 1);
}

}  // namespace
