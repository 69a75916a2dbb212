#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace reliability {

/// `size` bytes of a repeating pattern that differs with `seed` and holds no 0xFF (the name
/// terminator), so a moved, lost or changed byte shows.
std::string Pattern(std::size_t size, int seed);

/// Creates a file, and its folders, holding exactly these bytes; throws when it cannot.
void WriteFixture(const QString& path, std::string_view bytes);

/// Every file under a folder with its bytes, by path relative to the folder.
using FolderSnapshot = std::map<QString, std::string>;
FolderSnapshot Snapshot(const QString& folder);

/// The relative paths of the files added, removed or changed between two snapshots, sorted.
QStringList ChangedFiles(const FolderSnapshot& before, const FolderSnapshot& after);

/// The key of row r of a generated table: codes counted from C000 with 192 trail bytes per lead.
std::string WalkKeyOfRow(int row);

/// A GB2312 character for row r, so neighbouring rows hold different characters.
std::string HanziOfRow(int row);

/// The codes the sheet build walks (C000 to FFBF); a generated table lists them first.
inline constexpr int kWalkCodes = 64 * 192;

/// A table of `count` rows: the walk's codes in order from C000 (at most `kWalkCodes`), then rows
/// whose keys the walk never produces (lead byte below C0), and last a row keyed `lastKey`. Each
/// row's value is `HanziOfRow`.
std::vector<std::string> GeneratedTableRows(int count, const std::string& lastKey);

/// The rows as a table file holds them: CR LF after each.
std::string TableText(const std::vector<std::string>& rows);

/// Takes every write permission off a file, or off a folder (which stays listable).
void MakeReadOnly(const QString& path);

/// Gives a file or folder its owner's write permission back.
void MakeWritable(const QString& path);

}  // namespace reliability
