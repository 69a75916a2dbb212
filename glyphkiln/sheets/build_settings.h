#pragma once

#include <QString>
#include <QStringList>
#include <string>

#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/glyph_style.h"

namespace glyphkiln {

/// The settings file a build leaves in the game folder: the settings that made its sheets, as
/// text a team can keep under version control.
using gamefolder::kSettingsFile;

/// The largest glyph height a build accepts, in pixels: the window's font chooser offers nothing
/// near as large; ten cells high is surely a mistake.
inline constexpr int kMaxPixelHeight = 240;
/// The largest top margin, in pixels.
inline constexpr int kMaxTopMargin = 4;

/// The 晄/瞭 variants as the settings file and the command line spell them, in their enum's order.
const QStringList& VariantWords();

/// The settings file's text for a style: glyph and punctuation font (family by its English name,
/// style, pixel size), shadow, margin and variant, as INI text; the same bytes in every UI
/// language.
std::string SettingsText(const GlyphStyle& style);

/// Applies a settings file's text over `style`, as ReadSettings does; `path` names the file in a
/// refusal.
void ApplySettingsText(const std::string& text, const QString& path, GlyphStyle& style);

/// Applies the game folder's settings file over `style` (whose stand-in for "幼圆" stays). Returns
/// false, leaving `style` alone, when the folder has no such file; throws an Error naming the file
/// and the key for a value no build could use (a family that is not installed, a number or a word
/// out of range).
bool ReadSettings(const QString& gameFolder, GlyphStyle& style);

/// The path of the game folder's settings file.
QString SettingsPath(const QString& gameFolder);

}  // namespace glyphkiln
