// Large inputs: a table of 200,000 rows through both tools, and a 64 MiB save through a whole
// name change.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/gbk.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/scripted_prompts.h"
#include "platform/whole_file.h"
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
    EXPECT_TRUE(platform::ReadWholeFile(dir.filePath("copy.tbl")) ==
                chartable::CharTable(rows).SaveToText());
}

TEST_F(LargeTable, SheetBuildWalksToTheLastRowsKeyAndStops) {
    // Every code from C000 to the last key is in the table; the skip slots are not drawn.
    const int lastCode = (std::stoi(kLastKey.substr(0, 2), nullptr, 16) - glyphkiln::kFirstLead) *
                             glyphkiln::kTrailsPerLead +
                         std::stoi(kLastKey.substr(2), nullptr, 16);
    int drawnCodes = 0;
    for (int code = 0; code <= lastCode; ++code)
        if (!glyphkiln::IsSkipSlot(code % glyphkiln::kTrailsPerLead)) ++drawnCodes;

    glyphkiln::Sheets sheets;
    glyphkiln::SheetBuildState state;
    glyphkiln::GlyphStyle style;
    // The start-up font, which holds every character of the table: no missing-glyph message.
    style.youYuanFace = glyphkiln::ResolveYouYuanFace();
    style.glyphFont = glyphkiln::DefaultGlyphFont(style.youYuanFace);
    style.punctuationFont = style.glyphFont;
    style.shadowMode = glyphkiln::ShadowMode::None;  // one drawing per code
    CountingPainter painter;
    platform::testing::ScriptedPrompts prompts;
    glyphkiln::BuildSheets(sheets, state, style, painter, dir.path(), prompts);

    EXPECT_EQ(painter.drawings, drawnCodes);
    // The first row keyed D0A5 is the walk's own row for that code.
    EXPECT_EQ(painter.lastText, platform::GbkToQString(HanziOfRow(lastCode)));
    EXPECT_EQ(prompts.Messages(),
              (QStringList{QStringLiteral("可能需要几分钟时间,请耐心等待完成提示"),
                           QStringLiteral("游戏里面的所有字符都写出来咯! ^_^ ")}));
    EXPECT_EQ(platform::ReadWholeFile(dir.filePath("b.bin")).size(),
              std::size_t(glyphkiln::kSheetWidth * glyphkiln::kSheetHeight));
}

TEST_F(LargeTable, NameChangeSavesTheWholeTableWithOnlyTheNameRowsChanged) {
    WriteFixture(dir.filePath("save00.ff7"), GameSave(rosterpen::SlotEnd(kChangedSlot), 1));
    platform::testing::ScriptedPrompts prompts;
    prompts.fileAnswers.push_back(dir.filePath("save00.ff7"));
    rosterpen::Selection selection = rosterpen::SelectSave(prompts, dir.path());
    rosterpen::NameTexts names;
    names[0] = platform::Gbk(QStringLiteral("张云"));
    names[8] = platform::Gbk(QStringLiteral("王"));
    QTemporaryDir exe;
    rosterpen::ApplyNames(selection, kChangedSlot, names, exe.path(), prompts);

    chartable::CharTable saved;
    saved.LoadFromFile(exe.filePath("ffff.tbl"));
    ASSERT_EQ(saved.Count(), kLargeTableRows);
    std::vector<int> changedRows;
    for (int r = 0; r < kLargeTableRows; ++r)
        if (saved.Strings(r) != rows[std::size_t(r)]) changedRows.push_back(r);
    const int first = rosterpen::kNameAreaFirstRow;
    EXPECT_EQ(changedRows, (std::vector<int>{first, first + 1, first + 2}));
    EXPECT_EQ(saved.ValueFromIndex(first + 2), names[8]);
    EXPECT_TRUE(prompts.Errors().isEmpty());
}

TEST(LargeSave, IsSelectedChangedAndWrittenBackWhole) {
    QTemporaryDir root;
    const NameChange folders(root.path());
    folders.CreateFiles(2600, kLargeSave);
    const std::string pristine = platform::ReadWholeFile(folders.pristine);
    platform::testing::ScriptedPrompts prompts;
    rosterpen::NameEditorWindow form(prompts, folders.game, folders.exe);
    prompts.fileAnswers.push_back(folders.save);
    form.findChild<QPushButton*>("Button1")->click();
    form.findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("张云"));
    form.findChild<QPushButton*>("Button2")->click();

    EXPECT_EQ(prompts.Messages(),
              QStringList{QStringLiteral("修改成功,如果需要重新修改,请重新选择一次纪录文件")});
    const std::string written = platform::ReadWholeFile(folders.save);
    ASSERT_EQ(written.size(), kLargeSave);
    // Beyond the slot nothing moved; inside it the name and the checksum changed.
    const std::size_t slotEnd = rosterpen::SlotEnd(kChangedSlot);
    EXPECT_TRUE(written.compare(slotEnd, std::string::npos, pristine, slotEnd, std::string::npos) ==
                0);
    const std::size_t field = rosterpen::NameFieldOffset(kChangedSlot, 0);
    EXPECT_NE(written.substr(field, 5), pristine.substr(field, 5));
    EXPECT_EQ(written[field + 4], char(rosterpen::kNameTerminator));
    EXPECT_TRUE(rosterpen::SlotChecksumMatches(written, kChangedSlot));
    EXPECT_TRUE(platform::ReadWholeFile(folders.save + ".bak") == pristine);
}

}  // namespace
}  // namespace reliability
