// Test entry point on the offscreen platform, so fonts and painting (and widgets, in the tests of
// the windows and dialogs) work without a display. The logic's tests get a QGuiApplication and so
// never load Qt Widgets. Before Qt starts, the suite gets a font configuration of its own.
#include <gtest/gtest.h>

#include "platform/testing/suite_fonts.h"

#ifdef PLATFORM_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::testing::UseSuiteFonts();
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
