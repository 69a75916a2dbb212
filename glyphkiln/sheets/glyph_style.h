#pragma once

#include <QFont>
#include <QString>

#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/special_chars.h"

namespace glyphkiln {

/// The drawing settings every run starts from.
inline constexpr ShadowMode kStartShadowMode = ShadowMode::D;
inline constexpr int kStartTopMargin = 0;
inline constexpr Variant kStartVariant = Variant::Plain;

/// What the build draws with: fonts, shadow, margin and the 晄/瞭 variant.
struct GlyphStyle {
    QFont glyphFont;        // height in pixels
    QFont punctuationFont;  // for the punctuation set; height in pixels
    ShadowMode shadowMode = kStartShadowMode;
    int topMargin = kStartTopMargin;  // 0..4 pixels
    Variant variant = kStartVariant;  // how the table's 窳 and 圉 are drawn
    QString youYuanFace;              // the installed face that stands for "幼圆"
};

}  // namespace glyphkiln
