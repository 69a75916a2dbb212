/*
 * Pulls the shell examples out of Markdown and roff text so that tests can run and compare them.
 * Markdown takes one regular expression over the whole page. A manual page is walked line by line:
 * its defined strings are put in first, then section headings are looked for, and PlainRoff undoes
 * the escapes of what is kept. The functions take a page's text, not a path, and share nothing
 * between calls but their compiled expressions.
 */
#include "docs/tests/example_pages.h"

#include <QRegularExpression>
#include <map>

namespace docs::testing {

namespace {

// The names of the examples section in the pages' two languages.
const QStringList kExampleSections{QStringLiteral("EXAMPLES"), QStringLiteral("示例")};

// The section a line opens, or an empty text: "[EXAMPLES]" in an include file, ".SH EXAMPLES" in
// a page.
QString SectionOpened(const QString& line) {
    static const QRegularExpression include(QStringLiteral("^\\[(.+)\\]\\s*$"));
    static const QRegularExpression heading(QStringLiteral("^\\.SH\\s+\"?([^\"]+)\"?\\s*$"));
    if (const auto match = include.match(line); match.hasMatch()) return match.captured(1);
    if (const auto match = heading.match(line); match.hasMatch())
        return PlainRoff(match.captured(1));
    return {};
}

// The page's strings (".ds zh1 克劳德"), as a device that shows Chinese prints them: the first
// definition of each name.
std::map<QString, QString> StringsOf(const QString& roff) {
    std::map<QString, QString> strings;
    static const QRegularExpression definition(QStringLiteral("^\\.ds\\s+(\\S+)\\s(.*)$"),
                                               QRegularExpression::MultilineOption);
    for (auto match = definition.globalMatch(roff); match.hasNext();) {
        const auto next = match.next();
        strings.try_emplace(next.captured(1), next.captured(2));
    }
    return strings;
}

QString WithStrings(QString line, const std::map<QString, QString>& strings) {
    for (const auto& [name, value] : strings)
        line.replace(QStringLiteral("\\*[") + name + u']', value);
    return line;
}

}  // namespace

std::vector<PageExample> MarkdownExamples(const QString& page, const QString& markdown) {
    std::vector<PageExample> examples;
    // The lazy match ends at the first line that is a bare fence, so two blocks are not read as
    // one. Blocks opened with another language name, or none, are left out.
    static const QRegularExpression block(
        QStringLiteral("^```sh\\n(.*?)^```\\s*$"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto match = block.globalMatch(markdown); match.hasNext();)
        examples.push_back({page, match.next().captured(1).trimmed(), {}});
    return examples;
}

QString PlainRoff(const QString& line) {
    QString text = line;
    static const QRegularExpression request(QStringLiteral("^\\.(B|BR|I|IR|IB|BI)\\s+"));
    text.remove(request);
    text.replace(QStringLiteral("\\(dq"), QStringLiteral("\""));
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    static const QRegularExpression fonts(QStringLiteral("\\\\f[BRIP]|\\\\:|\\\\&|\\\\%"));
    text.remove(fonts);
    // This replacement comes last because the backslash it makes must not start a new escape:
    // "\e-" reads as "\-", but with this step first the "\-" would shrink to "-".
    text.replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    return text;
}

std::vector<PageExample> ManualPageExamples(const QString& page, const QString& roff) {
    std::vector<PageExample> examples;
    const std::map<QString, QString> strings = StringsOf(roff);
    // Inside the section, ".TP" announces a command, the next line is that command, and the lines
    // after it are joined by blanks into its text until the next ".TP". Lines before the first
    // ".TP" belong to no example and are dropped.
    bool inExamples = false;
    bool commandNext = false;
    for (const QString& pageLine : roff.split(u'\n')) {
        // The strings go in before the section test, so a heading written as "\*[zh1]" is compared
        // by the characters it stands for.
        const QString line = WithStrings(pageLine, strings);
        if (const QString section = SectionOpened(line); !section.isEmpty()) {
            // Any other heading switches this off again, so a ".TP" list in a later section, such
            // as one of options, adds no examples.
            inExamples = kExampleSections.contains(section);
            continue;
        }
        if (!inExamples) continue;
        if (line.startsWith(QStringLiteral(".TP"))) {
            commandNext = true;
        } else if (commandNext) {
            examples.push_back({page, PlainRoff(line).trimmed(), {}});
            commandNext = false;
        } else if (!examples.empty() && !line.startsWith(QStringLiteral(".PP"))) {
            QString& text = examples.back().text;
            text = (text + u' ' + PlainRoff(line)).trimmed();
        }
    }
    return examples;
}

QStringList LinesBrokenAtAHyphen(const QString& roff) {
    QStringList broken;
    for (const QString& line : roff.split(u'\n')) {
        // Trimming first lets a hyphen followed by blanks count as the end of the line too.
        const QString text = PlainRoff(line).trimmed();
        // Requests and comments ('\" -*- coding: UTF-8 -*-) are no text.
        if (!line.startsWith(u'.') && !line.startsWith(u'\'') && text.endsWith(u'-'))
            broken << line;
    }
    return broken;
}

}  // namespace docs::testing
