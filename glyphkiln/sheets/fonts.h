#pragma once

#include <QFont>
#include <QString>

namespace glyphkiln {

struct GlyphStyle;

/// The installed face that stands for "幼圆": that face itself, else the first installed of a fixed
/// order of faces covering Simplified Chinese (WenQuanYi Micro Hei, Noto Sans CJK SC, ...), else
/// another such face; the same face in every UI language. Call once at start-up.
QString ResolveYouYuanFace();

/// The character height of the glyph font at start-up, in pixels.
inline constexpr int kDefaultGlyphPixels = 21;

/// A glyph font: the face, a character height in pixels, no style.
QFont GlyphFont(const QString& face, int pixelHeight);

/// A glyph font in one of the face's styles (as the font chooser and fontconfig name them, such as
/// "Bold"), built as the font chooser builds its choice; the same as GlyphFont for an empty style.
QFont GlyphFont(const QString& face, int pixelHeight, const QString& style);

/// The glyph font at start-up: the face, a character height of 21 pixels, no style.
QFont DefaultGlyphFont(const QString& face);

/// A font as the user reads it: the family, the style drawn and the character height, such as
/// "WenQuanYi Micro Hei Regular 21 px".
QString DescribeFont(const QFont& font);

/// The fonts a style draws with: the glyph font, then the punctuation font when it differs.
QString DescribeStyleFonts(const GlyphStyle& style);

/// The installed family of this name, under any of its names (English or localized) and letter case
/// aside, spelled as this program's font list spells it; empty when no such family is installed.
QString InstalledFamily(const QString& family);

}  // namespace glyphkiln
