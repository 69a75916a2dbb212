#pragma once

#include <cstdint>

// Where the code walk puts each game code on the two glyph sheets, and the sheet size that follows
// from it. Header only, so the archive injection can size its font areas without the drawing.
namespace glyphkiln {

inline constexpr int kFirstLead = 0xC0;
inline constexpr int kLastSheetLead = 0xCF;  // lead blocks beyond it lie below the sheets
inline constexpr int kLastLead = 0xFF;
inline constexpr int kTrailsPerLead = 0xC0;  // trail bytes 00 to BF
inline constexpr int kColumnsPerSheet = 10;
// Ten cells of SheetA, the skip slot, ten cells of SheetB.
inline constexpr int kCodesPerRow = 2 * kColumnsPerSheet + 1;
// Rows added at each new lead byte: a lead block's row 9 holds its last three codes and row 10
// stays empty.
inline constexpr int kLeadStepRows = 2;
inline constexpr int kSheetBLeft = 8;
inline constexpr int kCellSize = 24;

/// The rows of cells one lead block takes: the full rows of its codes, then the lead step.
inline constexpr int kRowsPerLeadBlock = kTrailsPerLead / kCodesPerRow + kLeadStepRows;
static_assert(kRowsPerLeadBlock == 11);
inline constexpr int kSheetLeadBlocks = kLastSheetLead - kFirstLead + 1;
static_assert(kSheetLeadBlocks == 16);

/// The sheets' size in pixels: every lead block of the sheets, one above the other.
inline constexpr int kSheetWidth = 256;
inline constexpr int kSheetHeight = kSheetLeadBlocks * kRowsPerLeadBlock * kCellSize;
static_assert(kSheetHeight == 4224);
static_assert(kSheetBLeft + kColumnsPerSheet * kCellSize <= kSheetWidth);

/// The length of a sheet file ("a.bin", "b.bin"): one palette index per pixel, no header.
inline constexpr std::int64_t kSheetFileBytes = std::int64_t(kSheetWidth) * kSheetHeight;
static_assert(kSheetFileBytes == 1081344);

}  // namespace glyphkiln
