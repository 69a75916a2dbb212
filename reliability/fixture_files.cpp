/*
 * Builds the rows of a generated test table as key, "=" and a two-byte GB2312 character, each
 * worked out from the row number alone, so equal arguments give equal tables.
 */
#include "reliability/fixture_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "glyphkiln/sheets/code_walk.h"

namespace reliability {

namespace {

constexpr int kFillerKeys = glyphkiln::kFirstLead
                            << 8;  // keys 0000 to BFFF: lead bytes the walk never uses
// GB2312's hanzi: lead bytes B0 to F7, trail bytes A1 to FE.
constexpr int kHanziFirstLead = 0xB0;
constexpr int kHanziLeads = 72;
constexpr int kHanziFirstTrail = 0xA1;
constexpr int kHanziTrails = 94;

std::string HexKey(int code) { return glyphkiln::CodeKey(code >> 8, code & 0xFF); }

}  // namespace

std::string WalkKeyOfRow(int row) {
    // Row 191 is C0BF and row 192 moves on to C100.
    return glyphkiln::CodeKey(glyphkiln::kFirstLead + row / glyphkiln::kTrailsPerLead,
                              row % glyphkiln::kTrailsPerLead);
}

std::string HanziOfRow(int row) {
    // Row 93 gives B0FE, row 94 B1A1; after 72 * 94 = 6768 rows the characters start over.
    return {char(kHanziFirstLead + (row / kHanziTrails) % kHanziLeads),
            char(kHanziFirstTrail + row % kHanziTrails)};
}

std::vector<std::string> GeneratedTableRows(int count, const std::string& lastKey) {
    std::vector<std::string> rows;
    rows.reserve(std::size_t(count));
    for (int r = 0; r + 1 < count; ++r) {
        // Filler keys continue from the row number: row 12288 gets 3000, row 49152 wraps to 0000,
        // and from row 61440 on filler keys repeat.
        const std::string key = r < kWalkCodes ? WalkKeyOfRow(r) : HexKey(r % kFillerKeys);
        rows.push_back(key + "=" + HanziOfRow(r));
    }
    // A count of 1 yields just this row, 0 an empty table.
    if (count > 0) rows.push_back(lastKey + "=" + HanziOfRow(count - 1));
    return rows;
}

}  // namespace reliability
