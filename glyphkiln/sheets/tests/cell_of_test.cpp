// The cell computed from a code against the cell the code walk draws it in.
#include <gtest/gtest.h>

#include <optional>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "platform/testing/scripted_prompts.h"
#include "sheet_fixtures.h"

namespace glyphkiln {

void PrintTo(const SheetCell& cell, std::ostream* os) {
    *os << "Sheet" << cell.sheet << " (" << cell.x << ", " << cell.y << ")";
}

namespace {

// Every code of a table from C000 to D0BF, skip slots included, walked with a painter that records
// where each glyph goes: the n-th glyph drawn is the n-th code with a cell, in that cell, and the
// codes without one (skip slots, the lead block below the sheets) draw nothing.
TEST(CellOf, GivesEveryCodeTheCellTheWalkDrawsItIn) {
    const chartable::CharTable table(testing::TableRows("D0BF", true));
    testing::RecordingPainter painter;
    platform::testing::ScriptedPrompts prompts;
    SheetBuilder builder(painter);
    builder.DrawTable(table, QStringLiteral("ffff.tbl"), testing::TestStyle(ShadowMode::None),
                      prompts);
    const std::vector<testing::Drawing> glyphs = painter.Glyphs();

    std::size_t drawn = 0;
    for (int lead = kFirstLead; lead <= 0xD0; ++lead) {
        for (int trail = 0; trail < kTrailsPerLead; ++trail) {
            const std::optional<SheetCell> cell = CellOf(lead, trail);
            if (IsSkipSlot(trail) || lead > kLastSheetLead) {
                EXPECT_EQ(cell, std::nullopt) << CodeKey(lead, trail);
                continue;
            }
            ASSERT_TRUE(cell.has_value()) << CodeKey(lead, trail);
            ASSERT_LT(drawn, glyphs.size());
            const testing::Drawing& glyph = glyphs[drawn++];
            const char sheet = glyph.canvas == &builder.SheetImages().a ? 'A' : 'B';
            EXPECT_EQ(cell, (SheetCell{sheet, glyph.x, glyph.y})) << CodeKey(lead, trail);
        }
    }
    EXPECT_EQ(drawn, glyphs.size());
}

struct CodeCell {
    int lead;
    int trail;
    std::optional<SheetCell> cell;
};

void PrintTo(const CodeCell& code, std::ostream* os) { *os << CodeKey(code.lead, code.trail); }

class CellOfCode : public ::testing::TestWithParam<CodeCell> {};

TEST_P(CellOfCode, IsWhereTheSheetsPutIt) {
    EXPECT_EQ(CellOf(GetParam().lead, GetParam().trail), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Codes, CellOfCode,
                         ::testing::Values(CodeCell{0xC0, 0x00, SheetCell{'A', 0, 0}},
                                           CodeCell{0xC0, 0x09, SheetCell{'A', 216, 0}},
                                           CodeCell{0xC0, 0x0B, SheetCell{'B', 8, 0}},
                                           // the tenth SheetB cell, then SheetA's next row
                                           CodeCell{0xC0, 0x3E, SheetCell{'B', 224, 48}},
                                           CodeCell{0xC0, 0x3F, SheetCell{'A', 0, 72}},
                                           // a lead block's last row, then the next block's first
                                           CodeCell{0xC0, 0xBD, SheetCell{'A', 0, 216}},
                                           CodeCell{0xC1, 0x00, SheetCell{'A', 0, 264}},
                                           CodeCell{0xC0, 0xBF, SheetCell{'A', 48, 216}},
                                           CodeCell{0xCF, 0xBF, SheetCell{'A', 48, 4176}},
                                           CodeCell{0xC0, 0x0A, std::nullopt},   // skip slot
                                           CodeCell{0xC0, 0x88, std::nullopt},   // skip slot
                                           CodeCell{0xC0, 0xC0, std::nullopt},   // trail beyond BF
                                           CodeCell{0xBF, 0x00, std::nullopt},   // lead below C0
                                           CodeCell{0xD0, 0x00, std::nullopt}),  // below the sheets
                         [](const ::testing::TestParamInfo<CodeCell>& info) {
                             return CodeKey(info.param.lead, info.param.trail);
                         });

// Every pixel of both sheets: a pixel inside a code's cell gives that code back, and a pixel of no
// cell gives none.
TEST(CodeAt, IsTheInverseOfCellOfAtEveryPixel) {
    for (const char sheet : {'A', 'B'}) {
        int covered = 0;
        for (int y = 0; y < kSheetHeight; ++y) {
            for (int x = 0; x < kSheetWidth; ++x) {
                const std::optional<SheetCode> code = CodeAt(sheet, x, y);
                if (!code) continue;
                const std::optional<SheetCell> cell = CellOf(code->lead, code->trail);
                ASSERT_TRUE(cell) << sheet << " " << x << "," << y;
                ASSERT_EQ(cell->sheet, sheet);
                ASSERT_TRUE(x >= cell->x && x < cell->x + kCellSize && y >= cell->y &&
                            y < cell->y + kCellSize)
                    << sheet << " " << x << "," << y;
                ++covered;
            }
        }
        // A lead block's nine full rows of ten cells, and on SheetA the three of its row 9.
        const int cellsPerBlock = sheet == 'A' ? 9 * kColumnsPerSheet + 3 : 9 * kColumnsPerSheet;
        EXPECT_EQ(covered, kSheetLeadBlocks * cellsPerBlock * kCellSize * kCellSize) << sheet;
    }
    EXPECT_EQ(CodeAt('B', kSheetBLeft - 1, 0), std::nullopt);
    EXPECT_EQ(CodeAt('A', kColumnsPerSheet * kCellSize, 0), std::nullopt);
    EXPECT_EQ(CodeAt('A', 0, 10 * kCellSize), std::nullopt);  // a lead block's empty row
    EXPECT_EQ(CodeAt('A', 0, kSheetHeight), std::nullopt);
}

}  // namespace
}  // namespace glyphkiln
