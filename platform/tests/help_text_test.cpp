// Help texts wrapped for a terminal of 80 columns, Chinese characters taking two.
#include "platform/help_text.h"

#include <gtest/gtest.h>

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

using namespace Qt::Literals::StringLiterals;

// Width is counted in columns, not characters: the curly quotes around "a" take one each, so that
// text is 3 wide, while the two fullwidth marks before it take 4.
TEST(DisplayWidth, CountsWideCharactersTwice) {
    const struct {
        QString text;
        int width;
    } cases[] = {
        {u"abc"_s, 3}, {u"字体"_s, 4}, {u"，。"_s, 4}, {u"“a”"_s, 3}, {u"Ｆ"_s, 2}, {u""_s, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DisplayWidth(c.text), c.width) << c.text.toStdString();
}

// Line breaks count as blanks here too, so a text and its wrapped form compare equal as long as
// wrapping changed nothing but whitespace.
QString WithoutBlanks(QString text) { return text.remove(QRegularExpression(u"\\s"_s)); }

TEST(WrapHelpText, KeepsEveryLineWithinEightyColumnsAndLosesNoCharacter) {
    const QString chinese =
        u"字形字体的字体族（默认：窗口启动时的字体，“幼圆”或代替它的已安装字体）。绘制时"
        "每个字符都放在 24 x 24 像素的格子里，阴影和上部空出按照所选的设置；写出的字模文件"
        "名为 a.bin 和 b.bin，覆盖游戏文件夹中原有的文件。"_s;
    // Holds single blanks only, because it is later searched for in text whose runs of blanks
    // simplified() has reduced to one.
    const QString english =
        u"The glyph font's character height in pixels, 1 to 240 (default 21), as the window's "
        "font chooser sets it at 96 dots per inch."_s;
    QCommandLineParser parser;
    parser.addOption({u"font"_s, chinese, u"字体族"_s});
    parser.addOption({u"punctuation-size"_s, english, u"PX"_s});
    parser.addPositionalArgument(u"folder"_s, chinese);
    const QString help = parser.helpText();
    const QString wrapped = platform::WrapHelpText(help);

    const QStringList lines = wrapped.split(u'\n');
    int widest = 0;
    for (const QString& line : lines) {
        EXPECT_LE(platform::DisplayWidth(line), 79) << line.toStdString();
        widest = std::max(widest, platform::DisplayWidth(line));
    }
    // Without a lower bound, a wrapper that broke after every word would pass the width check too.
    EXPECT_GE(widest, 70) << "the lines use the room they have";
    EXPECT_EQ(WithoutBlanks(wrapped), WithoutBlanks(help));
    // English words stay whole and keep their blanks.
    EXPECT_TRUE(wrapped.simplified().contains(english)) << wrapped.toStdString();
    // The lines of a description continue under its first line's column.
    const qsizetype first = lines.indexOf(lines.filter(u"--font"_s).constFirst());
    // Measured in columns because the value name before the description is Chinese: its three
    // characters take six columns, so the description's index in the string is 3 less than its
    // column.
    const int column = platform::DisplayWidth(lines[first].left(lines[first].indexOf(u"字形"_s)));
    ASSERT_GT(column, 0);
    int continued = 0;
    // The next option's line ends the count, so only continuation lines of --font are checked.
    for (qsizetype i = first + 1; i < lines.size() && !lines[i].startsWith(u"  -"_s);
         ++i, ++continued) {
        // The second condition makes the indent exact, as a deeper one would also start with that
        // many blanks.
        EXPECT_TRUE(lines[i].startsWith(QString(column, u' ')) && lines[i][column] != u' ')
            << lines[i].toStdString();
    }
    // So do the other options' descriptions, although Qt pads the names by characters.
    const QString other = lines.filter(u"--punctuation-size"_s).constFirst();
    EXPECT_EQ(platform::DisplayWidth(other.left(other.indexOf(u"The"_s))), column);
    EXPECT_GE(continued, 2);
}

TEST(WrappedText, NeverBreaksALineInsideAnOptionOrAHyphenatedWord) {
    // The option and the word fall at every column of the line's end in turn.
    for (int lead = 40; lead <= 76; ++lead) {
        // Each extra x moves the words one column to the right. With 61 of them, the 18 characters
        // of --punctuation-font would be characters 70 to 87 of an unbroken line, across the
        // 79-column limit.
        const QString text = QString(lead, u'x') +
                             u" unless --punctuation-font or fc-list, "
                             "除非给出 --style 和 --punctuation-size"_s;
        for (const QString& line : platform::WrappedText(text, 2).split(u'\n')) {
            EXPECT_FALSE(line.endsWith(u'-')) << lead << ": " << line.toStdString();
            EXPECT_LE(platform::DisplayWidth(line), 79) << line.toStdString();
        }
        // A line break and its indent become one blank here, so a word split over two lines is no
        // longer found in the joined text.
        const QString joined = platform::WrappedText(text, 2).simplified();
        for (const QString& word :
             {u"--punctuation-font"_s, u"fc-list,"_s, u"--style"_s, u"--punctuation-size"_s})
            EXPECT_TRUE(joined.contains(word)) << lead << ": " << joined.toStdString();
    }
}

TEST(WrapHelpText, LeavesShortLinesAsTheyAre) {
    // Already narrow enough, so the result must match exactly, down to the doubled blanks, the
    // empty line and the final line break.
    const QString help = u"Usage: tool [options]\n\nOptions:\n  -h, --help  Shows this help.\n"_s;
    EXPECT_EQ(platform::WrapHelpText(help), help);
}

}  // namespace
