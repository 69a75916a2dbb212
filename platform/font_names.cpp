#include "platform/font_names.h"

#include <fontconfig/fontconfig.h>

#include "platform/fontconfig_handles.h"

namespace platform {

QStringList FamilyNames(const QString& family) {
    // A list query with the family in the pattern matches a font under any of its family names,
    // letter case aside, whatever the language; no substitution is made, so a name that no font
    // carries matches nothing.
    const QByteArray wanted = family.toUtf8();
    if (wanted.isEmpty() || !FcInit()) return {};
    const FcPatternHandle pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(wanted.constData()));
    const FcObjectSetHandle objects(FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr)));
    const FcFontSetHandle fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    QStringList names;
    if (!fonts) return names;
    for (int font = 0; font < fonts->nfont; ++font) {
        FcChar8* name = nullptr;
        for (int i = 0;
             FcPatternGetString(fonts->fonts[font], FC_FAMILY, i, &name) == FcResultMatch; ++i) {
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(name));
            if (!names.contains(text)) names << text;
        }
    }
    return names;
}

}  // namespace platform
