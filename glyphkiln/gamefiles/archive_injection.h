#pragma once

#include <QString>
#include <cstdint>

#include "glyphkiln/sheets/sheet_geometry.h"

namespace platform {
class Prompts;
}

namespace glyphkiln {

/// Which of the archive's two fonts the sheets replace.
enum class FontTarget { Menu, Story };

/// The length of one font area of the archive: one whole sheet file.
inline constexpr std::int64_t kFontAreaBytes = kSheetFileBytes;

/// Copies the game folder's "a.bin" and "b.bin" (exactly kFontAreaBytes each) into the target
/// font's two areas of "data\menu\menu_us.lgp", replacing the archive whole. Everything that can
/// be checked is checked before the archive changes, and a failed write leaves it as it was; no
/// message is shown.
void WriteSheetsToArchive(const QString& gameFolder, FontTarget target);

/// The message shown once the sheets are in the archive.
QString FontWrittenMessage(FontTarget target);

/// "写入菜单" or "写入剧情": writes the sheets into the archive as the target font, then shows the
/// message that says so.
void InstallFont(const QString& gameFolder, FontTarget target, platform::Prompts& prompts);

}  // namespace glyphkiln
