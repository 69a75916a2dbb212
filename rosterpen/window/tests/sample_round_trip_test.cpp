// A name change over the sample table that glyphkiln's demo uses.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/testing/scripted_prompts.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/slot_checksum.h"
#include "rosterpen/testing/name_table.h"
#include "rosterpen/window/name_editor_window.h"

namespace rosterpen {
namespace {

TEST(SampleTable, ANameChangePassesOverItsPlaceholdersAndEncodesTheRowsKeys) {
    chartable::CharTable sample;
    sample.LoadFromFile(QStringLiteral(SAMPLE_TABLE_PATH));
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("work") && QDir(root.path()).mkpath("exe"));
    const QString work = root.filePath("work");
    const QString exe = root.filePath("exe");
    testing::WriteFixture(work + "/ffff.tbl", sample.SaveToText());
    // The program's folder is a game folder with the same table, where the change saves it.
    testing::WriteFixture(exe + "/ffff.tbl", sample.SaveToText());
    const SaveData original = testing::GameSave(kSaveFileBytes);
    testing::WriteFixture(work + "/save00.ff7", original);

    platform::testing::ScriptedPrompts prompts;
    NameEditorWindow form(prompts, work, exe);
    prompts.fileAnswers.push_back(work + "/save00.ff7");
    form.findChild<QPushButton*>("Button1")->click();
    form.findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("克劳德"));
    form.findChild<QPushButton*>("Button2")->click();
    ASSERT_TRUE(prompts.Errors().isEmpty()) << prompts.Errors()[0].toStdString();

    // The sample's first three name rows are placeholders, all passed over.
    const int rows[] = {kNameAreaFirstRow + 3, kNameAreaFirstRow + 4, kNameAreaFirstRow + 5};
    const std::string characters[] = {"\xBF\xCB", "\xC0\xCD", "\xB5\xC2"};  // 克劳德
    chartable::CharTable expected = sample;
    for (int i = 0; i < 3; ++i) expected.SetRowValue(rows[i], characters[i]);
    // The game codes of those rows' keys CD60, CD61 and CD62 (CD5E is a skip slot, so the sample
    // has no row for it).
    const std::string field = "\xCD\x60\xCD\x61\xCD\x62";
    EXPECT_EQ(testing::ReadBytes(exe + "/ffff.tbl"), expected.SaveToText());

    SaveData expectedSave = original;
    expectedSave.replace(NameFieldOffset(1, 0), 7, field + char(kNameTerminator));
    SlotChecksum(expectedSave, 1);
    EXPECT_TRUE(testing::SameBytes(expectedSave, testing::ReadBytes(work + "/save00.ff7")));
}

}  // namespace
}  // namespace rosterpen
