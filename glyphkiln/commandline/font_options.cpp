/*
 * Turns the drawing options of a command line into the fonts, variant, shadow and margin a job
 * draws with. FontOptions holds the option declarations: AddTo hands them to a parser, and once
 * that parser has parsed, ChoicesFrom reads them back into a StyleChoices, refusing bad values
 * without needing a game folder. StyleFor is given the folder and lays those choices over its
 * settings file or over the start-up settings. An empty optional in StyleChoices means "not asked
 * for", which is what lets the layer below show through.
 */
#include "glyphkiln/commandline/font_options.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <algorithm>

#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/fonts.h"
#include "platform/full_path.h"
#include "platform/option_values.h"

namespace glyphkiln {

// The limits in the size and margin help are the constants ChoicesFrom checks against, so a
// changed limit shows in both places. The options are kept as members because ChoicesFrom asks the
// parser about the same options that AddTo gave it.
FontOptions::FontOptions()
    : glyph_{{QStringLiteral("font"),
              GlyphkilnCommandLineTexts::tr(
                  "The glyph font's family (default: the settings file's, else the window's "
                  "start-up font, \"幼圆\" or the installed face standing in for it)."),
              GlyphkilnCommandLineTexts::tr("FAMILY")},
             {QStringLiteral("size"),
              GlyphkilnCommandLineTexts::tr(
                  "The glyph font's character height in pixels, 1 to %1 (default: the settings "
                  "file's, else %2).")
                  .arg(kMaxPixelHeight)
                  .arg(kDefaultGlyphPixels),
              GlyphkilnCommandLineTexts::tr("PX")}},
      punctuation_{{QStringLiteral("punctuation-font"),
                    GlyphkilnCommandLineTexts::tr(
                        "The family of the punctuation font. Default: the glyph font's when "
                        "--font, --size or --style is given, as \"设置字体\" resets it; else the "
                        "settings file's, else the glyph font's."),
                    GlyphkilnCommandLineTexts::tr("FAMILY")},
                   {QStringLiteral("punctuation-size"),
                    GlyphkilnCommandLineTexts::tr(
                        "The punctuation font's character height in pixels. Default: the "
                        "glyph font's when --font, --size or --style is given; else the "
                        "settings file's, else the glyph font's."),
                    GlyphkilnCommandLineTexts::tr("PX")}},
      style_(QStringLiteral("style"),
             GlyphkilnCommandLineTexts::tr(
                 "The glyph font's style, as the font chooser and fc-list name it (Bold, "
                 "Italic, ...); the punctuation font takes it too unless --punctuation-font is "
                 "given (default: the settings file's, else the regular style)."),
             GlyphkilnCommandLineTexts::tr("STYLE")),
      variant_(QStringLiteral("variant"),
               GlyphkilnCommandLineTexts::tr(
                   "How 晄 and 瞭 are drawn: youyuan (晄 | 瞭 in 幼圆), simple (晃 | 了 in the "
                   "glyph font) or full (晄 | 瞭 in the glyph font); default: the settings "
                   "file's, else %1.")
                   .arg(VariantWords()[int(kStartVariant)]),
               GlyphkilnCommandLineTexts::tr("CHOICE")),
      shadow_(QStringLiteral("shadow"),
              GlyphkilnCommandLineTexts::tr(
                  "The shadow of \"阴影选择\": none, A, B, C, D, E or F (default: the settings "
                  "file's, else %1).")
                  .arg(ShadowWords()[int(kStartShadowMode)]),
              GlyphkilnCommandLineTexts::tr("MODE")),
      margin_(
          QStringLiteral("margin"),
          GlyphkilnCommandLineTexts::tr(
              "The top margin of \"上部空出\" in pixels, 0 to %1 (default: the settings file's, "
              "else %2).")
              .arg(kMaxTopMargin)
              .arg(kStartTopMargin),
          GlyphkilnCommandLineTexts::tr("PX")),
      defaults_(QStringLiteral("defaults"),
                GlyphkilnCommandLineTexts::tr(
                    "Start from the window's start-up settings, not from the settings file \"%1\" "
                    "that the last build left in the game folder.")
                    .arg(QString::fromLatin1(kSettingsFile))) {}

void FontOptions::AddTo(QCommandLineParser& parser) const {
    parser.addOptions({glyph_.family, glyph_.size, style_, punctuation_.family, punctuation_.size,
                       variant_, shadow_, margin_, defaults_});
}

namespace {

// A font named on the command line must be installed: a silent stand-in would draw or check
// sheets the user never asked for.
std::optional<QString> FamilyFrom(const QCommandLineParser& parser,
                                  const QCommandLineOption& option) {
    // An option not given yields no value rather than an empty name, so StyleFor can tell it from
    // a choice and keep the family it already has.
    if (!parser.isSet(option)) return std::nullopt;
    const QString wanted = platform::SingleValue(parser, option);
    // What is kept is the spelling InstalledFamily returns, not the words typed; an empty answer
    // is taken as "not installed".
    const QString face = InstalledFamily(wanted);
    if (face.isEmpty()) {
        throw platform::UsageError(
            GlyphkilnCommandLineTexts::tr("--%1 \"%2\": no font family of that name is installed.")
                .arg(option.names().constLast(), wanted));
    }
    return face;
}

// The test for a missing option comes first so that it stays an empty optional; a number in its
// place would override the height from the settings file.
std::optional<int> PixelsFrom(const QCommandLineParser& parser, const QCommandLineOption& option) {
    if (!parser.isSet(option)) return std::nullopt;
    return platform::IntegerValue(parser, option, 1, kMaxPixelHeight, 0);
}

// The family's own spelling of a style name, letter case aside; empty where it has no such style.
QString StyleOfFamily(const QString& family, const QString& wanted) {
    // Whole names are compared: "bold" gives "Bold" where the family lists that, while "Bol" gives
    // nothing.
    for (const QString& style : QFontDatabase::styles(family))
        if (style.compare(wanted, Qt::CaseInsensitive) == 0) return style;
    return {};
}

// The three texts go into one arg call, which fills the places in a single pass, so a "%2" inside
// the typed style stays as typed.
QString NoSuchStyleText(const QString& wanted, const QString& family) {
    return GlyphkilnCommandLineTexts::tr("--style \"%1\": \"%2\" has no such style; it has: %3.")
        .arg(wanted, family, QFontDatabase::styles(family).join(QStringLiteral(", ")));
}

// The font with the family, height and style given, built as the font chooser builds its choice;
// a new family starts from its regular style, and a font none of them names keeps its own.
QFont FontWith(const QFont& font, const std::optional<QString>& family,
               const std::optional<int>& pixels, const std::optional<QString>& style = {}) {
    if (!family && !pixels && !style) return font;
    // The style is the one asked for, else empty for a new family, else the font's own. From a
    // Bold font at 20, a height of 24 alone gives Bold at 24; a new family alone gives that family
    // at 20 with an empty style name, as it may have no style of the old name.
    const QString styleName = style.value_or(family ? QString() : font.styleName());
    return GlyphFont(family.value_or(font.family()), pixels.value_or(font.pixelSize()), styleName);
}

}  // namespace

StyleChoices FontOptions::ChoicesFrom(const QCommandLineParser& parser) const {
    StyleChoices choices;
    choices.defaults = parser.isSet(defaults_);
    choices.glyphFamily = FamilyFrom(parser, glyph_.family);
    choices.glyphPixels = PixelsFrom(parser, glyph_.size);
    choices.punctuationFamily = FamilyFrom(parser, punctuation_.family);
    choices.punctuationPixels = PixelsFrom(parser, punctuation_.size);
    if (parser.isSet(style_)) {
        // Kept as typed even when the check below passes: StyleFor looks up the family's own
        // spelling, because without --font the family is known only there.
        choices.glyphStyle = platform::SingleValue(parser, style_);
        // Against a family named here it is checked at once; else against the one the job uses.
        if (choices.glyphFamily &&
            StyleOfFamily(*choices.glyphFamily, *choices.glyphStyle).isEmpty())
            throw platform::UsageError(NoSuchStyleText(*choices.glyphStyle, *choices.glyphFamily));
    }
    // The index of the word is cast straight to the enum, so VariantWords must list its words in
    // the order of Variant's values; the same holds for ShadowWords and ShadowMode below.
    if (parser.isSet(variant_))
        choices.variant = Variant(platform::ChoiceValue(parser, variant_, VariantWords(), 0));
    if (parser.isSet(shadow_))
        choices.shadowMode = ShadowMode(platform::ChoiceValue(parser, shadow_, ShadowWords(), 0));
    if (parser.isSet(margin_))
        choices.topMargin = platform::IntegerValue(parser, margin_, 0, kMaxTopMargin, 0);
    // Each test asks whether a value is present, not what it is, so --margin 0 counts as given.
    // --defaults is left out: it picks the base the settings are laid over. StyleFor uses the
    // result only to word `source`.
    choices.anyGiven = choices.glyphFamily || choices.glyphStyle || choices.glyphPixels ||
                       choices.punctuationFamily || choices.punctuationPixels || choices.variant ||
                       choices.shadowMode || choices.topMargin;
    return choices;
}

GlyphStyle StyleChoices::StyleFor(const QString& gameFolder, QString& source) const {
    GlyphStyle style;
    // The face is resolved first because the default glyph font is built from it, and both are in
    // place before ReadSettings is handed the same object.
    style.youYuanFace = ResolveYouYuanFace();
    style.glyphFont = DefaultGlyphFont(style.youYuanFace);
    style.punctuationFont = style.glyphFont;
    // With `defaults` set, the && stops before ReadSettings is called. The result also decides
    // below whether a punctuation font from the file exists to be kept.
    const bool fromFile = !defaults && ReadSettings(gameFolder, style);
    source = fromFile ? GlyphkilnCommandLineTexts::tr("the settings of \"%1\"")
                            .arg(platform::FullPath(SettingsPath(gameFolder)))
                      : GlyphkilnCommandLineTexts::tr("the start-up settings");
    if (anyGiven) source = GlyphkilnCommandLineTexts::tr("%1 and the options given").arg(source);

    std::optional<QString> styleName;
    if (glyphStyle) {
        // Without --font the style is looked up in the family settled so far, the settings file's
        // or the start-up one, which ChoicesFrom could not check.
        const QString family = glyphFamily.value_or(style.glyphFont.family());
        styleName = StyleOfFamily(family, *glyphStyle);
        if (styleName->isEmpty()) throw platform::Error(NoSuchStyleText(*glyphStyle, family));
    }
    const QFont glyph = FontWith(style.glyphFont, glyphFamily, glyphPixels, styleName);
    // A glyph font chosen here resets the punctuation font to it, as "设置字体" does, so that the
    // same command line draws the same sheets whatever punctuation font a teammate's build left
    // in the settings file; the punctuation options then change it.
    const bool glyphChosen = glyphFamily || glyphPixels || glyphStyle;
    // Say the file holds a glyph font at 20 and a punctuation font of another family at 18.
    // --punctuation-size 16 alone keeps that other family, at 16; --size 24 alone gives the
    // punctuation the glyph font's family at 24. No style is passed here, so a family from
    // --punctuation-font starts regular even beside --style.
    style.punctuationFont = FontWith(fromFile && !glyphChosen ? style.punctuationFont : glyph,
                                     punctuationFamily, punctuationPixels);
    style.glyphFont = glyph;
    style.variant = variant.value_or(style.variant);
    style.shadowMode = shadowMode.value_or(style.shadowMode);
    style.topMargin = topMargin.value_or(style.topMargin);
    return style;
}

}  // namespace glyphkiln
