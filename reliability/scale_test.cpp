// Large inputs: a table of 200,000 rows through both tools, and a 64 MiB file offered as a save,
// which is refused before it is read.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/text_painter.h"
#include "platform/gbk.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/scripted_prompts.h"
#include "reliability/fixture_files.h"
#include "reliability/victim_flows.h"
#include "rosterpen/namechange/name_change.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/window/name_editor_window.h"

namespace reliability {
namespace {

constexpr int kLargeTableRows = 200'000;
// The last row repeats a key from the middle of the walk: the walk ends there, far from the end
// of the table and with codes below the sheets (lead byte D0) drawn before it.
const std::string kLastKey = "D0A5";
constexpr std::size_t kLargeSave = 64 << 20;

class CountingPainter : public glyphkiln::TextPainter {
public:
    void TextOut(QImage&, const QFont&, QRgb, int, int, const QString& text) override {
        ++drawings;
        lastText = text;
    }
    int drawings = 0;
    QString lastText;
};

class LargeTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        WriteFixture(dir.filePath("ffff.tbl"), chartable::CharTable(rows).SaveToText());
    }
    QTemporaryDir dir;
    const std::vector<std::string> rows = GeneratedTableRows(kLargeTableRows, kLastKey);
};

TEST_F(LargeTable, LoadsAndSavesEveryRow) {
    chartable::CharTable table;
    table.LoadFromFile(dir.filePath("ffff.tbl"));
    EXPECT_EQ(table.Count(), kLargeTableRows);
    EXPECT_TRUE(table.Rows() == rows);
    table.SaveToFile(dir.filePath("copy.tbl"));
    EXPECT_TRUE(platform::testing::ReadFixture(dir.filePath("copy.tbl")) ==
                chartable::CharTable(rows).SaveToText());
}

TEST_F(LargeTable, SheetBuildWalksToTheLastRowsKeyAndStops) {
    // Every code from C000 to the last key is in the table; the codes with a cell are drawn, the
    // skip slots and the lead block below the sheets are not.
    const int lastLead = std::stoi(kLastKey.substr(0, 2), nullptr, 16);
    const int lastCode = (lastLead - glyphkiln::kFirstLead) * glyphkiln::kTrailsPerLead +
                         std::stoi(kLastKey.substr(2), nullptr, 16);
    int drawnCodes = 0;
    int lastDrawnCode = -1;
    for (int code = 0; code <= lastCode; ++code) {
        const int lead = glyphkiln::kFirstLead + code / glyphkiln::kTrailsPerLead;
        if (!glyphkiln::CellOf(lead, code % glyphkiln::kTrailsPerLead)) continue;
        ++drawnCodes;
        lastDrawnCode = code;
    }
    ASSERT_GT(lastLead, glyphkiln::kLastSheetLead);  // the walk goes on below the sheets

    glyphkiln::GlyphStyle style;
    // The start-up font, which holds every character of the table: no missing-glyph message.
    style.youYuanFace = glyphkiln::ResolveYouYuanFace();
    style.glyphFont = glyphkiln::DefaultGlyphFont(style.youYuanFace);
    style.punctuationFont = style.glyphFont;
    style.shadowMode = glyphkiln::ShadowMode::None;  // one drawing per code
    CountingPainter painter;
    platform::testing::ScriptedPrompts prompts;
    glyphkiln::SheetBuilder(painter).BuildSheets(style, dir.path(), prompts);

    EXPECT_EQ(painter.drawings, drawnCodes);
    EXPECT_EQ(painter.lastText, platform::GbkToQString(HanziOfRow(lastDrawnCode)));
    // No key past the last row's is looked up: none is reported missing.
    EXPECT_EQ(prompts.Messages(),
              (QStringList{QStringLiteral("可能需要几分钟时间,请耐心等待完成提示"),
                           QStringLiteral("游戏里面的所有字符都写出来咯! ^_^ ")}));
    EXPECT_EQ(platform::testing::ReadFixture(dir.filePath("b.bin")).size(),
              std::size_t(glyphkiln::kSheetWidth * glyphkiln::kSheetHeight));
}

TEST_F(LargeTable, NameChangeReadsItsCharactersFromRowsThatHoldThemAndSavesTheWholeTable) {
    WriteFixture(dir.filePath("save00.ff7"), GameSave(rosterpen::kSaveFileBytes, 1));
    platform::testing::ScriptedPrompts prompts;
    prompts.fileAnswers.push_back(dir.filePath("save00.ff7"));
    rosterpen::Selection selection = rosterpen::SelectSave(prompts, dir.path());
    rosterpen::NameTexts names;
    names[0] = platform::Gbk(QStringLiteral("张云"));
    names[8] = platform::Gbk(QStringLiteral("王"));
    QTemporaryDir exe;
    // The program's folder is a game folder with the same table.
    WriteFixture(exe.filePath("ffff.tbl"),
                 platform::testing::ReadFixture(dir.filePath("ffff.tbl")));
    rosterpen::ApplyNames(selection, kChangedSlot, names, exe.path());

    chartable::CharTable saved;
    saved.LoadFromFile(exe.filePath("ffff.tbl"));
    ASSERT_EQ(saved.Count(), kLargeTableRows);
    // The large table holds these characters in its name area already: those rows serve them.
    for (int r = 0; r < kLargeTableRows; ++r) EXPECT_EQ(saved.Row(r), rows[std::size_t(r)]);
    const rosterpen::DecodedNames decoded = rosterpen::DecodeSlotNames(
        platform::testing::ReadFixture(dir.filePath("save00.ff7")), saved, kChangedSlot);
    EXPECT_EQ(decoded[0], names[0]);
    EXPECT_EQ(decoded[8], names[8]);
    EXPECT_TRUE(prompts.Errors().isEmpty());
}

// Only a file of the game's save length is read: a large one is refused at once, whole.
TEST(LargeSave, IsRefusedBeforeItIsRead) {
    QTemporaryDir root;
    const NameChange folders(root.path());
    folders.CreateFiles(2600, kLargeSave);
    const std::string exeTable = platform::testing::ReadFixture(folders.exe + "/ffff.tbl");
    platform::testing::ScriptedPrompts prompts;
    rosterpen::NameEditorWindow form(prompts, folders.game, folders.exe);
    prompts.fileAnswers.push_back(folders.save);
    form.findChild<QPushButton*>("Button1")->click();
    form.findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("张云"));
    form.findChild<QPushButton*>("Button2")->click();

    ASSERT_EQ(prompts.Errors().size(), 1);
    EXPECT_TRUE(prompts.Errors()[0].contains(
        QStringLiteral("is not a game save: it holds %1 bytes").arg(kLargeSave)))
        << prompts.Errors()[0].toStdString();
    EXPECT_EQ(prompts.Messages(), QStringList{QStringLiteral("请先选择纪录")});
    EXPECT_TRUE(platform::testing::ReadFixture(folders.exe + "/ffff.tbl") == exeTable);
    EXPECT_TRUE(platform::testing::ReadFixture(folders.save) ==
                platform::testing::ReadFixture(folders.pristine));
}

}  // namespace
}  // namespace reliability
