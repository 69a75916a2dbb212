#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace docs::testing {

/// One example as a page gives it: the commands, and the text that says what they do.
struct PageExample {
    QString page;     // the page it stands in, as the test names it ("README.md", "glyphkiln.1")
    QString command;  // the shell text, lines joined by newlines
    QString text;     // what the page says it does; empty for a README block
};

/// The `sh` blocks of a Markdown page, each one example.
std::vector<PageExample> MarkdownExamples(const QString& page, const QString& markdown);

/// The examples of a manual page's examples section ("EXAMPLES" or "示例"), from a help2man
/// include file (a "[EXAMPLES]" section) or from the page help2man made (".SH EXAMPLES"): each
/// ".TP" entry, its ".B" line the command and the lines after it the text, roff escapes undone.
std::vector<PageExample> ManualPageExamples(const QString& page, const QString& roff);

/// A roff line as it reads: escapes of characters undone (\(dq, \-, \e), font changes and
/// break hints (\fB, \:, \&) dropped, request words (.B, .BR) removed.
QString PlainRoff(const QString& line);

/// The lines of a roff page that end inside an option or a hyphenated word: a line whose text
/// ends with a hyphen, so that the reader sees "-- punctuation-font".
QStringList LinesBrokenAtAHyphen(const QString& roff);

}  // namespace docs::testing
