#pragma once

#include <QFont>
#include <QString>

namespace glyphkiln {

/// The installed face that stands for "幼圆": that face itself, else the first installed of a fixed
/// order of faces covering Simplified Chinese (WenQuanYi Micro Hei, Noto Sans CJK SC, ...), else
/// another such face; the same face in every UI language. Call once at start-up.
QString ResolveYouYuanFace();

/// The character height of the glyph font at start-up, in pixels.
inline constexpr int kDefaultGlyphPixels = 21;

/// A glyph font: the face, a character height in pixels, no style.
QFont GlyphFont(const QString& face, int pixelHeight);

/// The glyph font at start-up: the face, a character height of 21 pixels, no style.
QFont DefaultGlyphFont(const QString& face);

/// The installed family of this name, under any of its names (English or localized) and letter case
/// aside, spelled as this program's font list spells it; empty when no such family is installed.
QString InstalledFamily(const QString& family);

}  // namespace glyphkiln
