#include "glyphkiln/sheets/build_settings.h"

#include <QCoreApplication>
#include <QFile>

#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/ini_text.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/error.h"
#include "platform/font_names.h"
#include "platform/full_path.h"
#include "platform/session/whole_file.h"

namespace glyphkiln {

namespace {

// A settings file is a few hundred bytes; anything near this is not one.
constexpr std::int64_t kMaxSettingsBytes = 64 * 1024;

const QString kRegularStyle = QStringLiteral("Regular");
const QString kGlyphGroup = QStringLiteral("glyph");
const QString kPunctuationGroup = QStringLiteral("punctuation");
const QString kDrawingGroup = QStringLiteral("drawing");

// The font's style as a font list names it ("Bold", "Italic"); "Regular" for none.
QString StyleOf(const QFont& font) {
    if (!font.styleName().isEmpty()) return font.styleName();
    QStringList words;
    if (font.bold()) words += QStringLiteral("Bold");
    if (font.italic()) words += QStringLiteral("Italic");
    return words.isEmpty() ? kRegularStyle : words.join(u' ');
}

// One spelling of a family in every UI language, so that a build by another team member changes
// no line of a file kept under version control: its English name.
QString FamilyToWrite(const QFont& font) {
    const QString english = platform::EnglishFamilyName(font.family());
    return english.isEmpty() ? font.family() : english;
}

// In the groups' and keys' order of files written before, so that rewriting one changes nothing.
IniGroup FontGroup(const QString& name, const QFont& font) {
    return {name,
            {{QStringLiteral("family"), FamilyToWrite(font)},
             {QStringLiteral("pixelSize"), QString::number(font.pixelSize())},
             {QStringLiteral("style"), StyleOf(font)}}};
}

[[noreturn]] void Refuse(const QString& path, const QString& key, const QString& value) {
    throw platform::Error(
        SheetTexts::tr("\"%1\": the value \"%2\" of %3 cannot be used; correct or delete it, "
                       "or build with --defaults")
            .arg(platform::FullPath(path), value, key));
}

// The settings file's groups, and where they came from for the refusals.
struct SettingsRead {
    const IniGroups& groups;
    const QString& path;

    const QString* Value(const QString& group, const QString& key) const {
        const auto inGroup = groups.find(group);
        if (inGroup == groups.end()) return nullptr;
        const auto value = inGroup->second.find(key);
        return value == inGroup->second.end() ? nullptr : &value->second;
    }

    // A number from min to max, or `fallback` where the key is absent.
    int Number(const QString& group, const QString& key, int min, int max, int fallback) const {
        const QString* text = Value(group, key);
        if (!text) return fallback;
        bool ok = false;
        const int value = text->toInt(&ok);
        if (!ok || value < min || value > max) Refuse(path, group + u'/' + key, *text);
        return value;
    }

    int Word(const QString& group, const QString& key, const QStringList& words,
             int fallback) const {
        const QString* text = Value(group, key);
        if (!text) return fallback;
        const qsizetype index = words.indexOf(*text, 0);
        if (index < 0) Refuse(path, group + u'/' + key, *text);
        return int(index);
    }

    QFont Font(const QString& group, const QFont& fallback) const {
        QString face = fallback.family();
        if (const QString* family = Value(group, QStringLiteral("family"))) {
            // Any of the family's names: files written before in a Chinese desktop's words read
            // as those written in English.
            face = InstalledFamily(*family);
            if (face.isEmpty()) Refuse(path, group + QStringLiteral("/family"), *family);
        }
        const int pixels =
            Number(group, QStringLiteral("pixelSize"), 1, kMaxPixelHeight, fallback.pixelSize());
        const QString* styleText = Value(group, QStringLiteral("style"));
        const QString style = styleText ? *styleText : StyleOf(fallback);
        // Built as the font chooser and --style build a styled font, so all three draw the same.
        return GlyphFont(face, pixels, style == kRegularStyle ? QString() : style);
    }
};

}  // namespace

const QStringList& VariantWords() {
    static const QStringList words{QStringLiteral("youyuan"), QStringLiteral("simple"),
                                   QStringLiteral("full")};
    return words;
}

QString SettingsPath(const QString& gameFolder) {
    return gamefolder::GamePath(gameFolder, kSettingsFile);
}

std::string SettingsText(const GlyphStyle& style) {
    return IniText({{kDrawingGroup,
                     {{QStringLiteral("margin"), QString::number(style.topMargin)},
                      {QStringLiteral("shadow"), ShadowWords().at(int(style.shadowMode))},
                      {QStringLiteral("variant"), VariantWords().at(int(style.variant))}}},
                    FontGroup(kGlyphGroup, style.glyphFont),
                    FontGroup(kPunctuationGroup, style.punctuationFont)});
}

void ApplySettingsText(const std::string& text, const QString& path, GlyphStyle& style) {
    // A merge of two members' files leaves both sides between markers; read as keys, the later
    // side would win silently, and the sheets would mix the two.
    if (const std::optional<MergeConflict> conflict = FindMergeConflict(text))
        throw platform::Error(
            SheetTexts::tr("\"%1\" holds a merge conflict at line %2 (%3): keep one side of "
                           "it and delete the markers, or build with --defaults")
                .arg(platform::FullPath(path))
                .arg(conflict->line)
                .arg(conflict->marker));
    const IniGroups groups = ParseIniText(text);
    const SettingsRead settings{groups, path};
    GlyphStyle read = style;
    read.glyphFont = settings.Font(kGlyphGroup, style.glyphFont);
    // A file without a punctuation font draws punctuation in its glyph font, as the window does.
    read.punctuationFont = settings.Font(kPunctuationGroup, read.glyphFont);
    read.shadowMode = ShadowMode(settings.Word(kDrawingGroup, QStringLiteral("shadow"),
                                               ShadowWords(), int(style.shadowMode)));
    read.topMargin =
        settings.Number(kDrawingGroup, QStringLiteral("margin"), 0, kMaxTopMargin, style.topMargin);
    read.variant = Variant(settings.Word(kDrawingGroup, QStringLiteral("variant"), VariantWords(),
                                         int(style.variant)));
    style = read;
}

bool ReadSettings(const QString& gameFolder, GlyphStyle& style) {
    const QString path = SettingsPath(gameFolder);
    if (!QFile::exists(path)) return false;
    ApplySettingsText(platform::ReadWholeFile(path, kMaxSettingsBytes), path, style);
    return true;
}

}  // namespace glyphkiln
