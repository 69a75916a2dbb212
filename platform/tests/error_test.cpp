#include "platform/error.h"

#include <gtest/gtest.h>

#include "platform/testing/qt_printers.h"

namespace {

TEST(StandardErrorText, AppendsAFullStopOnlyAfterACharacterAboveTheFullStop) {
    const struct {
        QString message;
        QString shown;
    } cases[] = {
        {"File not found", "File not found."},
        {"", ""},
        {"Done.", "Done."},
        {"ends in space ", "ends in space "},
        {"ends in digit 5", "ends in digit 5."},
        {"ends in slash/", "ends in slash/."},  // '/' is above '.'
        {"ends in comma,", "ends in comma,"},
        {QString::fromUtf8("中文"), QString::fromUtf8("中文.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::StandardErrorText(c.message), c.shown) << c.message.toStdString();
}

TEST(IoErrorText, FollowsTheByteFileTable) {
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
    };
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(platform::IoErrorText(code), QString::fromLatin1(text));
        EXPECT_EQ(platform::IoError(code).Text(), QString::fromLatin1(text));
    }
}

}  // namespace
