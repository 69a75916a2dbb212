#include "platform/help_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "platform/command_line.h"
#include "platform/platform_texts.h"

namespace platform {

namespace {

// The width of the help texts, as Qt's own option list keeps to it.
constexpr qsizetype kHelpWidth = 79;

// The parser's help with our usage line in place of its first line, which names the program
// the way it was started.
QString WithUsageLine(const QString& helpText, const QString& synopsis) {
    // A blank line after the usage line, as help2man wants it.
    const qsizetype lineEnd = helpText.indexOf(u'\n');
    return UsageLine(synopsis) + u'\n' + (lineEnd < 0 ? QString() : helpText.mid(lineEnd));
}

// One paragraph after `prefix`, in lines of at most kHelpWidth columns broken where the line
// breaking rules allow, each further line after `indent` blanks. A piece wider than a line (a
// long path) stands alone on its line.
QString WrapParagraph(const QString& text, const QString& prefix, qsizetype indent) {
    QString wrapped = prefix;
    qsizetype column = DisplayWidth(prefix);
    bool lineHasText = false;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = breaks.toNextBoundary();
        // The line-breaking rules allow a break after a hyphen, which would split an option
        // ("--punctuation-font") or a command word across lines; only blanks and Chinese
        // characters break a line here.
        while (end > 0 && end < text.size() && text[end - 1] == u'-') end = breaks.toNextBoundary();
        if (end < 0) end = text.size();
        const QString piece = text.mid(start, end - start);
        const qsizetype visible = DisplayWidth(QStringView(piece).trimmed());
        if (lineHasText && column + visible > kHelpWidth) {
            while (wrapped.endsWith(u' ')) wrapped.chop(1);
            wrapped += u'\n' + QString(indent, u' ');
            column = indent;
        }
        wrapped += piece;
        column += DisplayWidth(piece);
        lineHasText = true;
        start = end;
    }
    while (wrapped.endsWith(u' ')) wrapped.chop(1);
    return wrapped;
}

}  // namespace

QString ProgramName() { return QCoreApplication::applicationName(); }

QString VersionText() { return ProgramName() + u' ' + QCoreApplication::applicationVersion(); }

QString UsageLine(const QString& synopsis) {
    return QCoreApplication::translate("QCommandLineParser", "Usage: %1").arg(synopsis);
}

QString WrappedText(const QString& text, qsizetype indent) {
    QStringList paragraphs;
    for (const QString& paragraph : text.split(u'\n'))
        paragraphs += WrapParagraph(paragraph.simplified(), QString(indent, u' '), indent);
    return paragraphs.join(u'\n');
}

QString ProgramHelpText(const CommandSet& set, QCommandLineParser& parser) {
    QString commands = PlatformTexts::tr("Commands:");
    qsizetype width = 0;
    for (const Command& command : set.commands) width = std::max(width, command.word.size());
    const qsizetype indent = width + 4;
    for (const Command& command : set.commands) {
        const QString summary = WrappedText(command.summary, indent);
        commands += u'\n' + QStringLiteral("  ") + command.word.leftJustified(width + 2) +
                    summary.mid(indent);
    }
    parser.setApplicationDescription(WrappedText(set.description, 0) + QStringLiteral("\n\n") +
                                     commands);
    const QString usage = ProgramName() + u' ' + PlatformTexts::tr("[COMMAND] [options]");
    return WrapHelpText(WithUsageLine(parser.helpText(), usage)) + u'\n' +
           WrappedText(set.windowNote, 0) + u'\n' +
           WrappedText(PlatformTexts::tr("Run \"%1 COMMAND --help\" for the options of a command.")
                           .arg(ProgramName()),
                       0);
}

QString CommandHelpText(const Command& command, QCommandLineParser& parser) {
    parser.setApplicationDescription(WrappedText(command.summary, 0));
    return WrapHelpText(WithUsageLine(
        parser.helpText(), ProgramName() + u' ' + command.word + u' ' + command.synopsis));
}

QString HelpNamingProgram(const QCommandLineParser& parser) {
    return WrapHelpText(
        parser.helpText().replace(QCoreApplication::arguments().constFirst(), ProgramName()));
}

int DisplayWidth(QStringView text) {
    int width = 0;
    for (const char32_t code : text.toUcs4()) {
        // The East Asian wide and full-width ranges.
        const bool wide =
            (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF) ||
            (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
            (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
            (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x20000 && code <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

QString WrapHelpText(const QString& help) {
    const QStringList lines = help.split(u'\n');
    // Qt pads every option's names to one past the longest, then a blank: the descriptions of
    // options and arguments start in that column, and so do Qt's continuation lines.
    static const QRegularExpression kOptionNames(
        QStringLiteral("^  (-[^ ,]+(?:, -[^ ,]+)*(?: <[^>]*>)?)"));
    qsizetype longest = 0;
    for (const QString& line : lines) {
        const QRegularExpressionMatch names = kOptionNames.match(line);
        if (names.hasMatch()) longest = std::max(longest, names.capturedLength(1));
    }
    const qsizetype column = longest + 4;
    const QString blanks(column, u' ');
    const auto startsText = [&](const QString& line) {
        return longest > 0 && line.size() > column && line[column - 1] == u' ' &&
               line[column] != u' ';
    };
    const auto isEntry = [&](const QString& line) {
        return startsText(line) && line.startsWith(QStringLiteral("  ")) && line[2] != u' ';
    };
    const auto isContinuation = [&](const QString& line) {
        return startsText(line) && line.startsWith(blanks);
    };
    // Qt pads the names by characters; they line up on a terminal when padded by columns.
    int namesWidth = 0;
    for (const QString& line : lines)
        if (isEntry(line))
            namesWidth = std::max(namesWidth, DisplayWidth(line.left(column).trimmed()));
    const qsizetype textColumn = namesWidth + 4;
    QStringList wrapped;
    for (qsizetype i = 0; i < lines.size();) {
        const QString& line = lines[i++];
        if (isEntry(line)) {
            QString text = line.mid(column);
            for (QString last = text; i < lines.size() && isContinuation(lines[i]); ++i) {
                // Qt breaks a line at its last blank, which it drops, or where it has none,
                // mid-text.
                const QString next = lines[i].mid(column);
                text += (last.contains(u' ') ? QStringLiteral(" ") : QString()) + next;
                last = next;
            }
            const QString names = line.left(column).trimmed();
            const QString prefix =
                QStringLiteral("  ") + names + QString(textColumn - 2 - DisplayWidth(names), u' ');
            wrapped += WrapParagraph(text, prefix, textColumn);
        } else {
            const qsizetype indent =
                std::ranges::find_if(line, [](QChar c) { return c != u' '; }) - line.begin();
            wrapped += WrapParagraph(line.mid(indent), line.left(indent), indent);
        }
    }
    return wrapped.join(u'\n');
}

}  // namespace platform
