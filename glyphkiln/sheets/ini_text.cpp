#include "glyphkiln/sheets/ini_text.h"

#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include "platform/gbk.h"

namespace glyphkiln {

namespace {

constexpr int kHexBase = 16;
constexpr int kOctalBase = 8;
constexpr int kMaxHexDigits = 4;
constexpr int kMaxOctalDigits = 3;

int DigitValue(QChar c, int base) {
    const int value = c.isDigit() ? c.digitValue()
                      : (c.toLower() >= u'a' && c.toLower() <= u'f')
                          ? c.toLower().unicode() - u'a' + 10
                          : -1;
    return value < base ? value : -1;
}

// Text without lone surrogates (from an escape such as \xD800 or a broken UTF-16 file): each
// becomes U+FFFD, so that every value read can be written as UTF-8 and reads back the same.
QString WellFormed(QString text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

// A value as Qt's INI format writes one: quoted parts keep their blanks, a backslash escapes the
// next character (C's escapes, \x and up to four hexadecimal digits, octal), and an unquoted ";"
// starts a comment.
QString UnescapedValue(const QString& raw) {
    QString value;
    bool quoted = false;
    qsizetype trimTo = 0;  // the unquoted blanks at the end are no part of the value
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c == u'"') {
            quoted = !quoted;
            trimTo = value.size();
            continue;
        }
        if (!quoted && c == u';') break;
        if (c == u'\\' && i + 1 < raw.size()) {
            const QChar e = raw[++i];
            int base = 0, digits = 0;
            if (e == u'x') {
                base = kHexBase;
                digits = kMaxHexDigits;
            } else if (DigitValue(e, kOctalBase) >= 0) {
                base = kOctalBase;
                digits = kMaxOctalDigits;
                --i;
            }
            if (base != 0) {
                char32_t code = 0;
                int taken = 0;
                while (taken < digits && i + 1 < raw.size() && DigitValue(raw[i + 1], base) >= 0) {
                    code = code * char32_t(base) + char32_t(DigitValue(raw[++i], base));
                    ++taken;
                }
                value += QString::fromUcs4(&code, 1);
            } else {
                static const QString kFrom = QStringLiteral("abfnrtv");
                static const QString kTo = QStringLiteral("\a\b\f\n\r\t\v");
                const qsizetype at = kFrom.indexOf(e);
                value += at >= 0 ? kTo[at] : e;
            }
            trimTo = value.size();
            continue;
        }
        value += c;
        if (quoted || !c.isSpace()) trimTo = value.size();
    }
    return WellFormed(value.left(trimTo));
}

bool NeedsQuotes(const QString& value) {
    if (value.isEmpty()) return false;
    if (value.front().isSpace() || value.back().isSpace() || value.startsWith(u'@')) return true;
    for (const QChar c : value)
        if (c == u'"' || c == u'\\' || c == u';' || c == u'#' || c == u',' || c.unicode() < 0x20)
            return true;
    return false;
}

QString EscapedValue(const QString& value) {
    if (!NeedsQuotes(value)) return value;
    QString escaped = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\')
            escaped += u'\\' + QString(c);
        else if (c.unicode() < 0x20)
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 4, kHexBase, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped + u'"';
}

// The text as an editor may have saved it: UTF-8 (with or without its byte-order mark), UTF-16 or
// UTF-32 behind their marks (Notepad's "Unicode"), else the code page of a Chinese Windows, GBK.
QString DecodedText(std::string_view text) {
    const QByteArrayView bytes(text.data(), qsizetype(text.size()));
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*marked);  // which drops the mark
        return decoder.decode(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return utf8.hasError() ? platform::GbkToQString(text) : decoded;
}

// The text's lines, decoded, whatever their ends.
QStringList IniLines(std::string_view text) {
    QString all = WellFormed(DecodedText(text));
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return all.split(QChar(u'\n'));
}

}  // namespace

std::optional<MergeConflict> FindMergeConflict(std::string_view text) {
    const QStringList lines = IniLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("<<<<<<<")) ||
            line.startsWith(QLatin1String(">>>>>>>")) || line == QLatin1String("======="))
            return MergeConflict{int(i) + 1, line.left(7)};
    }
    return std::nullopt;
}

IniGroups ParseIniText(std::string_view text) {
    IniGroups groups;
    QString group;
    for (QString line : IniLines(text)) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            if (end > 0) group = line.mid(1, end - 1).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0) continue;
        groups[group][line.left(equals).trimmed()] = UnescapedValue(line.mid(equals + 1).trimmed());
    }
    return groups;
}

std::string IniText(const std::vector<IniGroup>& groups) {
    QStringList lines;
    for (const IniGroup& group : groups) {
        if (!lines.isEmpty()) lines << QString();
        lines << u'[' + group.name + u']';
        for (const auto& [key, value] : group.values) lines << key + u'=' + EscapedValue(value);
    }
    return (lines.join(u'\n') + u'\n').toStdString();
}

}  // namespace glyphkiln
