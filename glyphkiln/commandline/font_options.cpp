#include "glyphkiln/commandline/font_options.h"

#include <QCoreApplication>
#include <algorithm>

#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/fonts.h"
#include "platform/command_line.h"
#include "platform/whole_file.h"

namespace glyphkiln {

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
      variant_(QStringLiteral("variant"),
               GlyphkilnCommandLineTexts::tr(
                   "How 晄 and 瞭 are drawn: youyuan (晄 | 瞭 in 幼圆), simple (晃 | 了 in the "
                   "glyph font) or full (晄 | 瞭 in the glyph font); default %1.")
                   .arg(VariantWords()[int(kStartVariant)]),
               GlyphkilnCommandLineTexts::tr("CHOICE")),
      defaults_(QStringLiteral("defaults"),
                GlyphkilnCommandLineTexts::tr(
                    "Start from the window's start-up settings, not from the settings file \"%1\" "
                    "that the last build left in the game folder.")
                    .arg(QString::fromLatin1(kSettingsFile))) {}

void FontOptions::AddTo(QCommandLineParser& parser) const {
    parser.addOptions(
        {glyph_.family, glyph_.size, punctuation_.family, punctuation_.size, variant_, defaults_});
}

namespace {

// A font named on the command line must be installed: a silent stand-in would draw or check
// sheets the user never asked for.
std::optional<QString> FamilyFrom(const QCommandLineParser& parser,
                                  const QCommandLineOption& option) {
    if (!parser.isSet(option)) return std::nullopt;
    const QString wanted = parser.value(option);
    const QString face = InstalledFamily(wanted);
    if (face.isEmpty()) {
        throw platform::UsageError(
            GlyphkilnCommandLineTexts::tr("--%1 \"%2\": no font family of that name is installed.")
                .arg(option.names().constLast(), wanted));
    }
    return face;
}

std::optional<int> PixelsFrom(const QCommandLineParser& parser, const QCommandLineOption& option) {
    if (!parser.isSet(option)) return std::nullopt;
    return platform::IntegerValue(parser, option, 1, kMaxPixelHeight, 0);
}

// The font with the family and height given; a font neither names keeps its style.
QFont FontWith(const QFont& font, const std::optional<QString>& family,
               const std::optional<int>& pixels) {
    if (!family && !pixels) return font;
    QFont chosen = GlyphFont(family.value_or(font.family()), pixels.value_or(font.pixelSize()));
    if (!family) chosen.setStyleName(font.styleName());
    return chosen;
}

}  // namespace

StyleChoices FontOptions::ChoicesFrom(const QCommandLineParser& parser) const {
    StyleChoices choices;
    choices.defaults = parser.isSet(defaults_);
    choices.glyphFamily = FamilyFrom(parser, glyph_.family);
    choices.glyphPixels = PixelsFrom(parser, glyph_.size);
    choices.punctuationFamily = FamilyFrom(parser, punctuation_.family);
    choices.punctuationPixels = PixelsFrom(parser, punctuation_.size);
    if (parser.isSet(variant_))
        choices.variant = Variant(platform::ChoiceValue(parser, variant_, VariantWords(), 0));
    choices.anyGiven = choices.glyphFamily || choices.glyphPixels || choices.punctuationFamily ||
                       choices.punctuationPixels || choices.variant;
    return choices;
}

GlyphStyle StyleChoices::StyleFor(const QString& gameFolder, QString& source) const {
    GlyphStyle style;
    style.youYuanFace = ResolveYouYuanFace();
    style.glyphFont = DefaultGlyphFont(style.youYuanFace);
    style.punctuationFont = style.glyphFont;
    const bool fromFile = !defaults && ReadSettings(gameFolder, style);
    source = fromFile ? GlyphkilnCommandLineTexts::tr("the settings of \"%1\"")
                            .arg(platform::FullPath(SettingsPath(gameFolder)))
                      : GlyphkilnCommandLineTexts::tr("the start-up settings");
    if (anyGiven || shadowMode || topMargin)
        source = GlyphkilnCommandLineTexts::tr("%1 and the options given").arg(source);

    const QFont glyph = FontWith(style.glyphFont, glyphFamily, glyphPixels);
    // Without a punctuation font of its own, punctuation follows the glyph font, as the window's.
    style.punctuationFont =
        FontWith(fromFile ? style.punctuationFont : glyph, punctuationFamily, punctuationPixels);
    style.glyphFont = glyph;
    style.variant = variant.value_or(style.variant);
    style.shadowMode = shadowMode.value_or(style.shadowMode);
    style.topMargin = topMargin.value_or(style.topMargin);
    return style;
}

}  // namespace glyphkiln
