#include "platform/font_names.h"

#include <fontconfig/fontconfig.h>

#include "platform/fontconfig_handles.h"

namespace platform {

namespace {

// The fonts of the installed family that `family` names, with their names and the languages of
// those names.
FcFontSetHandle FontsOfFamily(const QString& family) {
    // A list query with the family in the pattern matches a font under any of its family names,
    // letter case aside, whatever the language; no substitution is made, so a name that no font
    // carries matches nothing.
    const QByteArray wanted = family.toUtf8();
    if (wanted.isEmpty() || !FcInit()) return {};
    const FcPatternHandle pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(wanted.constData()));
    const FcObjectSetHandle objects(
        FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, static_cast<char*>(nullptr)));
    return FcFontSetHandle(FcFontList(nullptr, pattern.get(), objects.get()));
}

QString StringOf(FcPattern* font, const char* object, int index) {
    FcChar8* text = nullptr;
    if (FcPatternGetString(font, object, index, &text) != FcResultMatch) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

}  // namespace

QStringList FamilyNames(const QString& family) {
    const FcFontSetHandle fonts = FontsOfFamily(family);
    QStringList names;
    if (!fonts) return names;
    for (int font = 0; font < fonts->nfont; ++font) {
        for (int i = 0;; ++i) {
            const QString name = StringOf(fonts->fonts[font], FC_FAMILY, i);
            if (name.isEmpty()) break;
            if (!names.contains(name)) names << name;
        }
    }
    return names;
}

QString EnglishFamilyName(const QString& family) {
    const FcFontSetHandle fonts = FontsOfFamily(family);
    if (!fonts || fonts->nfont == 0) return {};
    // An English name given is kept, spelled as the fonts list it; a localized one gives the
    // first English name of its fonts. The fonts come in no fixed order: of several answers the
    // smallest.
    QString english;
    QString listedFirst;
    const auto keepSmallest = [](QString& kept, const QString& name) {
        if (!name.isEmpty() && (kept.isEmpty() || name < kept)) kept = name;
    };
    for (int font = 0; font < fonts->nfont; ++font) {
        FcPattern* pattern = fonts->fonts[font];
        keepSmallest(listedFirst, StringOf(pattern, FC_FAMILY, 0));
        QString firstEnglish;
        for (int i = 0;; ++i) {
            const QString name = StringOf(pattern, FC_FAMILY, i);
            if (name.isEmpty()) break;
            if (StringOf(pattern, FC_FAMILYLANG, i) != QLatin1String("en")) continue;
            if (name.compare(family, Qt::CaseInsensitive) == 0) return name;
            if (firstEnglish.isEmpty()) firstEnglish = name;
        }
        keepSmallest(english, firstEnglish);
    }
    return english.isEmpty() ? listedFirst : english;
}

}  // namespace platform
