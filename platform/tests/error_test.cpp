/*
 * Checks the wording of errors: the full stop StandardErrorText adds to a message, and the text
 * and code an IoError carries. The tests walk tables of cases and compare whole strings, so a
 * change in wording, quoting or punctuation fails here.
 */
#include "platform/error.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/testing/qt_printers.h"

namespace {

// The last character decides. '5' (0x35) and '/' (0x2F) lie above '.' (0x2E) and gain a full stop;
// a space (0x20) and ',' (0x2C) lie below and gain none. '?' (0x3F) lies above too, yet the
// message stays as it is. An empty message stays empty.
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
        {QString::fromUtf8("见上面各行。"), QString::fromUtf8("见上面各行。")},
        {QString::fromUtf8("写出来咯！"), QString::fromUtf8("写出来咯！")},
        {QString::fromUtf8("是吗？"), QString::fromUtf8("是吗？")},
        {"Really?", "Really?"},
        {"Stop!", "Stop!"},
        {QString::fromUtf8("需要 3 字节）"), QString::fromUtf8("需要 3 字节）")},  // as ")"
        {QString::fromUtf8("文件“a.bin”"), QString::fromUtf8("文件“a.bin”")},      // as '"'
        {QString::fromUtf8("如下："), QString::fromUtf8("如下：.")},               // as ":"
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::StandardErrorText(c.message), c.shown) << c.message.toStdString();
}

TEST(IoError, FollowsTheByteFileTable) {
    using platform::IoCode;
    const std::pair<IoCode, const char*> cases[] = {
        {IoCode::FileNotFound, "File not found"},
        {IoCode::PathNotFound, "Invalid filename"},
        {IoCode::TooManyOpenFiles, "Too many open files"},
        {IoCode::AccessDenied, "File access denied"},
        {IoCode::ReadBeyondEnd, "Read beyond end of file"},
        {IoCode::DiskFull, "Disk full"},
    };
    const QString file = QStringLiteral("/game/FF7.exe");
    for (const auto& [code, text] : cases) {
        // The table's text stays the first words; the file follows.
        EXPECT_EQ(platform::IoError(code, file).Text(),
                  QStringLiteral("%1: \"/game/FF7.exe\".").arg(QString::fromLatin1(text)));
        EXPECT_EQ(platform::IoError(code, file).Code(), code);
    }
    // An error the table has no entry for shows the system's own number.
    for (const int number : {13, 32}) {
        // The number is taken as it stands: 13 is EACCES on Linux, yet the text is "I/O error 13"
        // and not the words for denied access.
        const platform::IoError unlisted = platform::IoError::Unlisted(number, file);
        EXPECT_EQ(unlisted.Text(), QStringLiteral("I/O error %1: \"/game/FF7.exe\".").arg(number));
        EXPECT_EQ(unlisted.Code(), IoCode::Unlisted);
    }
}

}  // namespace
