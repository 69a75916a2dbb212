#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/session/folder_session.h"

namespace platform {
class Prompts;
}

namespace glyphkiln {

/// Which of the archive's two fonts the sheets replace.
enum class FontTarget { Menu, Story };

/// The length of one font area of the archive: one whole sheet file.
inline constexpr std::int64_t kFontAreaBytes = kSheetFileBytes;

/// The largest menu archive opened: the game's is about 9 MB.
inline constexpr std::int64_t kMaxArchiveBytes = std::int64_t(256) << 20;

/// One font area a font install writes, and how many of its bytes change.
struct FontAreaChange {
    QString sheetPath;  // the sheet file copied into it
    std::int64_t start = 0;
    std::int64_t differing = 0;
};

/// What a font install would make of the archive.
struct ArchiveChange {
    QString archivePath;
    std::string content;  // the archive's new bytes, whole
    FontAreaChange areas[2];
};

/// Reads and checks the game folder's sheets and archive as `WriteSheetsToArchive` does and gives
/// the archive they would make; takes no lock and writes nothing.
ArchiveChange ComputeArchiveChange(const QString& gameFolder, FontTarget target);
/// ComputeArchiveChange through a job's session that declared the archive.
ArchiveChange ComputeArchiveChange(platform::FolderSession& session, platform::FolderId gameFolder,
                                   platform::PlaceId archive, FontTarget target);

/// Copies the game folder's "a.bin" and "b.bin" (exactly kFontAreaBytes each) into the target
/// font's two areas of "data\menu\menu_us.lgp", replacing the archive whole. Everything that can
/// be checked is checked before the archive changes, and a failed write leaves it as it was; no
/// message is shown.
void WriteSheetsToArchive(const QString& gameFolder, FontTarget target);
/// WriteSheetsToArchive inside a job's session that declared the archive.
void WriteSheetsToArchive(platform::FolderSession& session, platform::FolderId gameFolder,
                          platform::PlaceId archive, FontTarget target);

/// The game folder's "data\menu\menu_us.lgp" as a file the job replaces, declared in its session
/// before it begins: written through a link only to a file long enough to be the archive.
platform::PlaceId DeclareArchive(platform::FolderSession& session, platform::FolderId gameFolder);

/// The message shown once the sheets are in the archive.
QString FontWrittenMessage(FontTarget target);

/// "写入菜单" or "写入剧情": writes the sheets into the archive as the target font, then shows the
/// message that says so.
void InstallFont(const QString& gameFolder, FontTarget target, platform::Prompts& prompts);

}  // namespace glyphkiln
