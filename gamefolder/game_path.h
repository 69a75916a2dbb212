#pragma once

#include <QString>
#include <QStringList>

#include "platform/session/folder_session.h"

namespace gamefolder {

// The game folder's files, named the Windows way the game uses.
inline constexpr char kTableFile[] = "ffff.tbl";
inline constexpr char kSheetAFile[] = "a.bin";
inline constexpr char kSheetBFile[] = "b.bin";
inline constexpr char kExecutableFile[] = "FF7.exe";
inline constexpr char kMenuArchiveFile[] = "data\\menu\\menu_us.lgp";
// What glyphkiln leaves beside the sheets: the settings that made them and the build's record.
inline constexpr char kSettingsFile[] = "glyphkiln.ini";
inline constexpr char kSheetRecordFile[] = "glyphkiln-sheets.ini";

/// The path of a game file named the Windows way the game uses ("data\menu\menu_us.lgp", "FF7.exe")
/// inside a folder. Each part is matched to an existing entry letter case aside (an exact match
/// wins); a part with no such entry is used as written.
QString ResolveGamePath(const QString& folder, const QString& gameName);

/// The path of one of the game files above inside a folder, found as `ResolveGamePath` finds it.
QString GamePath(const QString& folder, const char* gameFile);

/// Opens the game folder in a job's session as a game folder (locked, and what a stopped job left
/// there finished or undone), with the menu archive's folder, which holds game files too.
platform::FolderId OpenGameFolder(platform::FolderSession& session, const QString& gameFolder);

}  // namespace gamefolder
