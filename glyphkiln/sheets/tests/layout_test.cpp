// The placement of every code, proven on the pixels a real build draws with a real CJK font.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/gbk.h"
#include "platform/testing/scripted_prompts.h"
#include "sheet_fixtures.h"

namespace glyphkiln {
namespace {

// One build of a table that holds every code from C000 to CFBF, skip slots included, each with a
// character of its own; no shadow, so each glyph stays inside its cell.
class LayoutTest : public ::testing::Test {
protected:
    struct Build {
        chartable::CharTable table;
        GlyphStyle style = testing::TestStyle(ShadowMode::None);
        SheetBuilder builder;
    };

    static void SetUpTestSuite() {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const std::vector<std::string> rows = testing::TableRows("CFBF", true);
        testing::WriteFixture(dir.filePath("ffff.tbl"), testing::TableText(rows));
        build_ = std::make_unique<Build>();
        build_->table = chartable::CharTable(rows);
        platform::testing::ScriptedPrompts prompts;
        build_->builder.BuildSheets(build_->style, dir.path(), prompts);
        ASSERT_EQ(prompts.Messages().size(), 2);
    }
    static void TearDownTestSuite() { build_.reset(); }

    /// The character the table gives the code.
    static QString ValueOf(const std::string& key) {
        const chartable::CharTable& table = build_->table;
        return platform::GbkToQString(table.RowValue(table.IndexOfName(key)));
    }

    /// Draws the code's character with the build's font and painter.
    static void DrawAlone(QImage& canvas, int x, int y, const std::string& key) {
        build_->builder.Painter().TextOut(canvas, build_->style.glyphFont, kGlyphColor, x, y,
                                          ValueOf(key));
    }

    /// Whether the cell at (x, y) holds exactly the code's character drawn on its own.
    static ::testing::AssertionResult CellShows(const QImage& sheet, int x, int y,
                                                const std::string& key) {
        QImage alone(kCellSize, kCellSize, QImage::Format_RGB32);
        alone.fill(kBackgroundColor);
        DrawAlone(alone, 0, 0, key);
        if (testing::IsBackground(alone, 0, 0, kCellSize, kCellSize))
            return ::testing::AssertionFailure() << key << " draws nothing on its own";
        if (sheet.copy(x, y, kCellSize, kCellSize) != alone)
            return ::testing::AssertionFailure()
                   << "the cell at (" << x << ", " << y << ") does not show " << key;
        return ::testing::AssertionSuccess();
    }

    static inline std::unique_ptr<Build> build_;
};

struct Placement {
    const char* key;
    char sheet;
    int x, y;
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.key << " at Sheet" << p.sheet << " (" << p.x << ", " << p.y << ")";
}

class PlacementTest : public LayoutTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, CodeLandsInItsCell) {
    const Placement p = GetParam();
    EXPECT_TRUE(CellShows(
        p.sheet == 'A' ? build_->builder.SheetImages().a : build_->builder.SheetImages().b, p.x,
        p.y, p.key));
}

// C00A and C0B2 are skip slots: their neighbours show that they took no cell.
INSTANTIATE_TEST_SUITE_P(
    Codes, PlacementTest,
    ::testing::Values(Placement{"C000", 'A', 0, 0}, Placement{"C009", 'A', 216, 0},
                      Placement{"C00B", 'B', 8, 0}, Placement{"C014", 'B', 224, 0},
                      Placement{"C015", 'A', 0, 24}, Placement{"C0B1", 'A', 216, 192},
                      Placement{"C0B3", 'B', 8, 192}, Placement{"C0BC", 'B', 224, 192},
                      Placement{"C0BD", 'A', 0, 216}, Placement{"C0BF", 'A', 48, 216},
                      Placement{"C100", 'A', 0, 264}, Placement{"CFBF", 'A', 48, 4176}),
    [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.key); });

TEST_F(LayoutTest, EveryCodeButTheSkipSlotsHasACellAndNothingElseIsDrawn) {
    Sheets expected;  // background where no code has a cell
    ClearSheets(expected);
    for (int lead = 0xC0; lead <= 0xCF; ++lead) {
        for (int trail = 0; trail <= 0xBF; ++trail) {
            // Lead block k starts at row 11k; the place in the row is ten SheetA cells, the skip
            // slot, ten SheetB cells.
            const int row = 11 * (lead - 0xC0) + trail / 21;
            const int place = trail % 21;
            if (place == 10) continue;
            QImage& sheet = place < 10 ? expected.a : expected.b;
            const int x = place < 10 ? 24 * place : 24 * (place - 11) + 8;
            DrawAlone(sheet, x, 24 * row, CodeKey(lead, trail));
        }
    }
    EXPECT_TRUE(build_->builder.SheetImages().a == expected.a);
    EXPECT_TRUE(build_->builder.SheetImages().b == expected.b);
}

TEST_F(LayoutTest, RowTenOfEveryLeadBlockStaysEmpty) {
    for (int block = 0; block < 16; ++block) {
        const int y = 264 * block + 240;
        EXPECT_TRUE(
            testing::IsBackground(build_->builder.SheetImages().a, 0, y, kSheetWidth, kCellSize))
            << block;
        EXPECT_TRUE(
            testing::IsBackground(build_->builder.SheetImages().b, 0, y, kSheetWidth, kCellSize))
            << block;
        // Row 9 holds three SheetA cells only.
        EXPECT_FALSE(testing::IsBackground(build_->builder.SheetImages().a, 48, y - 24, kCellSize,
                                           kCellSize))
            << block;
        EXPECT_TRUE(testing::IsBackground(build_->builder.SheetImages().a, 72, y - 24,
                                          kSheetWidth - 72, kCellSize));
        EXPECT_TRUE(testing::IsBackground(build_->builder.SheetImages().b, 0, y - 24, kSheetWidth,
                                          kCellSize));
    }
}

}  // namespace
}  // namespace glyphkiln
