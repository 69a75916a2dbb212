#include "glyphkiln/commandline/font_options.h"

#include <QCoreApplication>
#include <QFontDatabase>

#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/sheets/fonts.h"
#include "platform/command_line.h"

namespace glyphkiln {

namespace {

// The 晄/瞭 variants, in their enum's order.
const QStringList kVariantWords{QStringLiteral("youyuan"), QStringLiteral("simple"),
                                QStringLiteral("full")};

// The shadow modes, in their enum's order.
const QStringList kShadowWords{QStringLiteral("none"), QStringLiteral("A"), QStringLiteral("B"),
                               QStringLiteral("C"),    QStringLiteral("D"), QStringLiteral("E"),
                               QStringLiteral("F")};

constexpr int kMaxTopMargin = 4;

// The window's font chooser offers nothing near as large; ten cells high is surely a mistake.
constexpr int kMaxPixelHeight = 240;

}  // namespace

FontOptions::FontOptions()
    : glyph_{{QStringLiteral("font"),
              GlyphkilnCommandLineTexts::tr(
                  "The glyph font's family (default: the window's start-up font, \"幼圆\" or the "
                  "installed face standing in for it)."),
              GlyphkilnCommandLineTexts::tr("FAMILY")},
             {QStringLiteral("size"),
              GlyphkilnCommandLineTexts::tr(
                  "The glyph font's character height in pixels, 1 to %1 (default %2).")
                  .arg(kMaxPixelHeight)
                  .arg(kDefaultGlyphPixels),
              GlyphkilnCommandLineTexts::tr("PX")}},
      punctuation_{{QStringLiteral("punctuation-font"),
                    GlyphkilnCommandLineTexts::tr(
                        "The family of the punctuation font (default: the glyph font's)."),
                    GlyphkilnCommandLineTexts::tr("FAMILY")},
                   {QStringLiteral("punctuation-size"),
                    GlyphkilnCommandLineTexts::tr(
                        "The punctuation font's character height in pixels (default: the glyph "
                        "font's)."),
                    GlyphkilnCommandLineTexts::tr("PX")}},
      style_(QStringLiteral("style"),
             GlyphkilnCommandLineTexts::tr(
                 "The glyph font's style, as the font chooser and fc-list name it (Bold, "
                 "Italic, ...); the punctuation font takes it too unless --punctuation-font is "
                 "given (default: the regular style)."),
             GlyphkilnCommandLineTexts::tr("STYLE")),
      variant_(QStringLiteral("variant"),
               GlyphkilnCommandLineTexts::tr(
                   "How 晄 and 瞭 are drawn: youyuan (晄 | 瞭 in 幼圆), simple (晃 | 了 in the "
                   "glyph font) or full (晄 | 瞭 in the glyph font); default %1.")
                   .arg(kVariantWords[int(kStartVariant)]),
               GlyphkilnCommandLineTexts::tr("CHOICE")),
      shadow_(QStringLiteral("shadow"),
              GlyphkilnCommandLineTexts::tr(
                  "The shadow of \"阴影选择\": none, A, B, C, D, E or F (default %1).")
                  .arg(kShadowWords[int(kStartShadowMode)]),
              GlyphkilnCommandLineTexts::tr("MODE")),
      margin_(QStringLiteral("margin"),
              GlyphkilnCommandLineTexts::tr(
                  "The top margin of \"上部空出\" in pixels, 0 to %1 (default %2).")
                  .arg(kMaxTopMargin)
                  .arg(kStartTopMargin),
              GlyphkilnCommandLineTexts::tr("PX")) {}

void FontOptions::AddTo(QCommandLineParser& parser) const {
    parser.addOptions({glyph_.family, glyph_.size, style_, punctuation_.family, punctuation_.size,
                       variant_, shadow_, margin_});
}

// A font named on the command line must be installed: a silent stand-in would draw or check
// sheets the user never asked for.
QFont FontOptions::FontFrom(const QCommandLineParser& parser, const Font& options,
                            const QFont& fallback, const QString& style) {
    QString face = fallback.family();
    if (parser.isSet(options.family)) {
        const QString wanted = parser.value(options.family);
        face = InstalledFamily(wanted);
        if (face.isEmpty()) {
            throw platform::UsageError(GlyphkilnCommandLineTexts::tr(
                                           "--%1 \"%2\": no font family of that name is installed.")
                                           .arg(options.family.names().constLast(), wanted));
        }
    }
    const int pixels =
        platform::IntegerValue(parser, options.size, 1, kMaxPixelHeight, fallback.pixelSize());
    if (style.isEmpty() && !parser.isSet(options.family)) {
        QFont font = fallback;  // the glyph font's style and all
        font.setPixelSize(pixels);
        return font;
    }
    return GlyphFont(face, pixels, style);
}

// The style named with --style, spelled as the family's style list spells it; a style the family
// lacks is a usage error that lists the ones it has.
QString FontOptions::StyleNameFrom(const QCommandLineParser& parser, const QString& family) const {
    if (!parser.isSet(style_)) return {};
    const QString wanted = parser.value(style_);
    const QStringList styles = QFontDatabase::styles(family);
    for (const QString& style : styles)
        if (style.compare(wanted, Qt::CaseInsensitive) == 0) return style;
    throw platform::UsageError(
        GlyphkilnCommandLineTexts::tr("--style \"%1\": \"%2\" has no such style; it has: %3.")
            .arg(wanted, family, styles.join(QStringLiteral(", "))));
}

GlyphStyle FontOptions::StyleFrom(const QCommandLineParser& parser) const {
    GlyphStyle style;
    style.youYuanFace = ResolveYouYuanFace();
    const QFont start = DefaultGlyphFont(style.youYuanFace);
    const QString family =
        parser.isSet(glyph_.family) ? FontFrom(parser, glyph_, start).family() : start.family();
    style.glyphFont = FontFrom(parser, glyph_, start, StyleNameFrom(parser, family));
    style.punctuationFont = FontFrom(parser, punctuation_, style.glyphFont);
    style.variant =
        Variant(platform::ChoiceValue(parser, variant_, kVariantWords, int(style.variant)));
    style.shadowMode =
        ShadowMode(platform::ChoiceValue(parser, shadow_, kShadowWords, int(style.shadowMode)));
    style.topMargin = platform::IntegerValue(parser, margin_, 0, kMaxTopMargin, style.topMargin);
    return style;
}

}  // namespace glyphkiln
