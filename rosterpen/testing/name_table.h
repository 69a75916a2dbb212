#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <string_view>

#include "chartable/char_table.h"
#include "platform/testing/fixture_files.h"
#include "rosterpen/saveslot/save_data.h"

namespace rosterpen::testing {

using platform::testing::WriteFixture;

// GBK bytes of a few characters the fixtures use.
inline const std::string kAh = "\xB0\xA1";           // 啊, every row below the name area
inline const std::string kSquare = "\xA1\xF5";       // □, every row of the name area
inline const std::string kPlaceholder = "\xA1\xF6";  // ■
inline const std::string kZhang = "\xD5\xC5";        // 张
inline const std::string kYun = "\xD4\xC6";          // 云
inline const std::string kWang = "\xCD\xF5";         // 王

/// The key of row i: codes from C000 upward, 192 trail bytes per lead byte.
std::string KeyOfRow(int row);

/// The two code bytes of row i's key.
std::string CodeOfRow(int row);

/// A table of the 2467 rows below the name area (value 啊) and `nameRows` rows of it (value □).
chartable::CharTable NameTable(int nameRows);

/// Writes the table's rows to a file one by one, each ended by CR LF.
void WriteTableFile(const QString& path, const chartable::CharTable& table);

/// The table of the "ffff.tbl" in a folder.
chartable::CharTable TableInFolder(const QString& folder);

/// A save of `size` bytes whose byte i is i modulo 251, with no 0xFF anywhere, so every change
/// shows.
SaveData PatternSave(std::size_t size);

/// A name in the game's own Latin letters, as the game writes it: each character 0x20 lower.
std::string InLatinCodes(std::string_view text);

/// Writes the name in the game's Latin letters into character k's field of the slot, the rest of
/// the field 0xFF, as the game leaves a field.
void WriteLatinName(SaveData& save, int slot, int k, std::string_view text);

/// `PatternSave` with the checksum of every slot it holds whole stored, as the game saves them.
SaveData GameSave(std::size_t size);

/// Success when both byte strings are equal; otherwise names the length or the first differing
/// offset, which a long save cannot show readably.
::testing::AssertionResult SameBytes(const std::string& expected, const std::string& actual);

/// The bytes of a file, or an empty string when it cannot be read.
std::string ReadBytes(const QString& path);

}  // namespace rosterpen::testing
