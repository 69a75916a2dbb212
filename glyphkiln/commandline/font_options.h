#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

/// The options naming the fonts, the 晄/瞭 variant, the shadow and the top margin, shared by the
/// commands that draw or check the table's characters; their defaults are the window's at start.
class FontOptions {
public:
    FontOptions();

    /// Adds the options to a parser.
    void AddTo(QCommandLineParser& parser) const;

    /// The style the parsed options give: the start-up style with the fonts, variant, shadow and
    /// margin named. A family or style that is not installed, a value out of range is a usage
    /// error.
    GlyphStyle StyleFrom(const QCommandLineParser& parser) const;

private:
    struct Font {
        QCommandLineOption family;
        QCommandLineOption size;
    };
    static QFont FontFrom(const QCommandLineParser& parser, const Font& options,
                          const QFont& fallback, const QString& style = {});
    QString StyleNameFrom(const QCommandLineParser& parser, const QString& family) const;

    Font glyph_;
    Font punctuation_;
    QCommandLineOption style_;
    QCommandLineOption variant_;
    QCommandLineOption shadow_;
    QCommandLineOption margin_;
};

}  // namespace glyphkiln
