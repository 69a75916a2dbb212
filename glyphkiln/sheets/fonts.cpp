#include "glyphkiln/sheets/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>
#include <array>

#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/font_names.h"

namespace glyphkiln {

namespace {

// "幼圆" under its Chinese and its English family name.
const std::array<QString, 2> kYouYuanNames{QStringLiteral("幼圆"), QStringLiteral("YouYuan")};
const std::array<QString, 4> kPreferredFallbacks{
    QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
    QStringLiteral("Noto Sans SC"), QStringLiteral("Source Han Sans SC")};

QString FindFamily(const QStringList& families, const QString& wanted) {
    for (const QString& family : families)
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
    return {};
}

// The same in every UI language: the smallest of a family's names, whichever it is listed under.
QString LanguageFreeKey(const QString& family) {
    const QStringList names = platform::FamilyNames(family);
    return names.isEmpty() ? family : *std::ranges::min_element(names);
}

}  // namespace

QString ResolveYouYuanFace() {
    for (const QString& name : kYouYuanNames)
        if (QString found = InstalledFamily(name); !found.isEmpty()) return found;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& name : kPreferredFallbacks)
        if (QString found = InstalledFamily(name); chinese.contains(found)) return found;
    if (!chinese.isEmpty()) {
        // Another Chinese face: chosen by its names, not by the order of a list that follows the
        // UI language.
        return *std::ranges::min_element(chinese, {}, LanguageFreeKey);
    }
    // No Chinese face at all: the renderer's own fallback is the best left.
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont GlyphFont(const QString& face, int pixelHeight) {
    QFont font(face);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QFont GlyphFont(const QString& face, int pixelHeight, const QString& style) {
    if (style.isEmpty()) return GlyphFont(face, pixelHeight);
    // The chooser's choice is the database's font of the family and style at some point size,
    // which the window then sets in pixels.
    constexpr int kAnyPointSize = 12;
    QFont font = QFontDatabase::font(face, style, kAnyPointSize);
    font.setPixelSize(pixelHeight);
    return font;
}

QFont DefaultGlyphFont(const QString& face) { return GlyphFont(face, kDefaultGlyphPixels); }

QString DescribeFont(const QFont& font) {
    // The style the face resolves to, not the one asked for: what the sheets are drawn in.
    const QFontInfo drawn(font);
    return SheetTexts::tr("%1 %2 %3 px")
        .arg(font.family(), drawn.styleName().isEmpty() ? font.styleName() : drawn.styleName())
        .arg(font.pixelSize());
}

QString DescribeStyleFonts(const GlyphStyle& style) {
    const QString glyph = DescribeFont(style.glyphFont);
    if (style.punctuationFont == style.glyphFont) return glyph;
    return SheetTexts::tr("%1 (punctuation: %2)").arg(glyph, DescribeFont(style.punctuationFont));
}

QString InstalledFamily(const QString& family) {
    // Qt lists each family under one name, the one of the UI language; the font configuration
    // knows the others.
    const QStringList installed = QFontDatabase::families();
    if (QString found = FindFamily(installed, family); !found.isEmpty()) return found;
    for (const QString& name : platform::FamilyNames(family))
        if (QString found = FindFamily(installed, name); !found.isEmpty()) return found;
    return {};
}

}  // namespace glyphkiln
