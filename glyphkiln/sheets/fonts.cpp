#include "glyphkiln/sheets/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <array>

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

}  // namespace

QString ResolveYouYuanFace() {
    const QStringList all = QFontDatabase::families();
    for (const QString& name : kYouYuanNames)
        if (QString found = FindFamily(all, name); !found.isEmpty()) return found;
    const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& name : kPreferredFallbacks)
        if (QString found = FindFamily(chinese, name); !found.isEmpty()) return found;
    if (!chinese.isEmpty()) return chinese.front();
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

QFont DefaultGlyphFont(const QString& face) { return GlyphFont(face, kDefaultGlyphPixels); }

QString InstalledFamily(const QString& family) {
    return FindFamily(QFontDatabase::families(), family);
}

}  // namespace glyphkiln
