#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <optional>

#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/special_chars.h"

namespace glyphkiln {

/// What the drawing options of one command line ask for: each setting given, checked.
struct StyleChoices {
    bool defaults = false;               // --defaults: the settings file is not read
    bool anyGiven = false;               // a setting was given as an option
    std::optional<QString> glyphFamily;  // installed, as the font list spells it
    std::optional<QString> glyphStyle;   // --style, as given: checked against the family in use
    std::optional<int> glyphPixels;
    std::optional<QString> punctuationFamily;
    std::optional<int> punctuationPixels;
    std::optional<Variant> variant;
    std::optional<ShadowMode> shadowMode;
    std::optional<int> topMargin;

    /// The style of a job in the game folder: the settings file's (unless `defaults`, or where the
    /// folder has none), each choice given over its one setting. `source` receives the words of
    /// the summary line that say where the settings came from.
    GlyphStyle StyleFor(const QString& gameFolder, QString& source) const;
};

/// The options naming the fonts and their style, the 晄/瞭 variant, the shadow, the top margin and
/// --defaults, shared by the commands that draw or check the table's characters; their defaults
/// are the game folder's settings file, else the window's at start.
class FontOptions {
public:
    FontOptions();

    /// Adds the options to a parser.
    void AddTo(QCommandLineParser& parser) const;

    /// The choices the parsed options make. A family that is not installed, a style the named
    /// family lacks, a value out of range is a usage error.
    StyleChoices ChoicesFrom(const QCommandLineParser& parser) const;

private:
    struct Font {
        QCommandLineOption family;
        QCommandLineOption size;
    };

    Font glyph_;
    Font punctuation_;
    QCommandLineOption style_;
    QCommandLineOption variant_;
    QCommandLineOption shadow_;
    QCommandLineOption margin_;
    QCommandLineOption defaults_;
};

}  // namespace glyphkiln
