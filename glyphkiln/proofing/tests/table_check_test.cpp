// The table check against what the build does with the same table.
#include "glyphkiln/proofing/table_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "platform/testing/scripted_prompts.h"

namespace glyphkiln {
namespace {

using namespace Qt::Literals::StringLiterals;

QStringList KeysOf(const std::vector<Finding>& findings, Finding::Kind kind) {
    QStringList keys;
    for (const Finding& finding : findings)
        if (finding.kind == kind) keys.append(finding.keys);
    return keys;
}

// Gaps at the start, around a skip slot, at the end of a lead block and in the next one: the check
// names exactly the codes the build reports with "Wrong:".
TEST(TableCheck, NamesEveryCodeTheBuildReportsAsWrong) {
    std::vector<std::string> rows;
    for (int trail = 0; trail < 0xC0; ++trail) {
        if (trail == 0x00 || trail == 0x09 || trail == 0x0B || trail == 0xBF) continue;
        rows.push_back(CodeKey(0xC0, trail) + "=\xB0\xA1");
    }
    rows.insert(rows.end(), {"C101=\xB0\xA1", "C103=\xB0\xA1"});
    const chartable::CharTable table(rows);

    platform::testing::ScriptedPrompts prompts;
    SheetBuilder().DrawTable(table, QStringLiteral("ffff.tbl"), GlyphStyle{}, prompts);
    QStringList wrong;
    for (const QString& message : prompts.Messages())
        if (message.startsWith(u"Wrong: ")) wrong.append(message.mid(7));

    const std::vector<Finding> findings = CheckTableRows(table);
    QStringList missing;
    for (const Finding& finding : findings)
        if (finding.text.startsWith(u"no row")) missing.append(finding.keys);
    EXPECT_EQ(missing,
              (QStringList{u"C000"_s, u"C009"_s, u"C00B"_s, u"C0BF"_s, u"C100"_s, u"C102"_s}));
    EXPECT_EQ(missing, wrong);
}

TEST(TableCheck, ErrorsComeBeforeNotesEachInTheOrderFound) {
    const chartable::CharTable table(
        {"C000=\xB0\xA1", "C001=\xB0\xA1", "C003=", "C002=\xB0\xA2\xB0\xA3", "C004=\xB0\xA4"});
    const std::vector<Finding> findings = ErrorsFirst(CheckTableRows(table));
    ASSERT_FALSE(findings.empty());
    const auto firstNote = std::find_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.kind == Finding::Kind::Note;
    });
    EXPECT_TRUE(std::all_of(firstNote, findings.end(),
                            [](const Finding& f) { return f.kind == Finding::Kind::Note; }));
    EXPECT_EQ(KeysOf(findings, Finding::Kind::Error), QStringList{u"C002"_s});  // out of order
    EXPECT_EQ(KeysOf(findings, Finding::Kind::Note),
              (QStringList{u"C003"_s, u"C002"_s, u"C000 C001"_s, u"name area"_s}));
}

}  // namespace
}  // namespace glyphkiln
