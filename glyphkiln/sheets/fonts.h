#pragma once

#include <QFont>
#include <QString>

namespace glyphkiln {

/// The installed face that stands for "幼圆": that face itself, else a face covering Simplified
/// Chinese (WenQuanYi Micro Hei or Noto Sans CJK SC preferred). Call once at start-up.
QString ResolveYouYuanFace();

/// The glyph font at start-up: the face, a character height of 21 pixels, no style.
QFont DefaultGlyphFont(const QString& face);

}  // namespace glyphkiln
