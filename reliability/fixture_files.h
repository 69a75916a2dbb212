#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "glyphkiln/sheets/code_walk.h"
#include "platform/testing/fixture_files.h"

namespace reliability {

using platform::testing::ChangedFiles;
using platform::testing::FolderSnapshot;
using platform::testing::MakeReadOnly;
using platform::testing::MakeWritable;
using platform::testing::Pattern;
using platform::testing::Snapshot;
using platform::testing::WriteFixture;

/// The key of row r of a generated table: codes counted from C000 with 192 trail bytes per lead.
std::string WalkKeyOfRow(int row);

/// A GB2312 character for row r, so neighbouring rows hold different characters.
std::string HanziOfRow(int row);

/// The codes the sheet build walks (C000 to FFBF); a generated table lists them first.
inline constexpr int kWalkCodes =
    (glyphkiln::kLastLead - glyphkiln::kFirstLead + 1) * glyphkiln::kTrailsPerLead;

/// A table of `count` rows: the walk's codes in order from C000 (at most `kWalkCodes`), then rows
/// whose keys the walk never produces (lead byte below C0), and last a row keyed `lastKey`. Each
/// row's value is `HanziOfRow`.
std::vector<std::string> GeneratedTableRows(int count, const std::string& lastKey);

}  // namespace reliability
