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

// A finding about many codes names them as the walk's runs: across a lead block's end, around a
// gap, the first eight runs and a count of the rest; a few keys, or keys that are no codes, stay.
TEST(GroupedKeys, NamesManyCodesAsRunsOfTheWalkAndCountsTheRest) {
    QStringList many;
    for (int trail = 0xB0; trail < 0xC0; ++trail)
        many << QString::fromStdString(CodeKey(0xC0, trail));
    for (int trail = 0; trail < 0x10; ++trail)
        if (trail != 5) many << QString::fromStdString(CodeKey(0xC1, trail));
    QStringList scattered;
    for (int trail = 0; trail < 0x40; trail += 2)
        scattered << QString::fromStdString(CodeKey(0xC2, trail));
    const struct {
        QString keys;
        QString named;
    } cases[] = {
        {many.join(u' '), u"C0B0-C104 C106-C10F"_s},
        {scattered.join(u' '), u"C200 C202 C204 C206 C208 C20A C20C C20E and 24 more"_s},
        {u"C000 C001 C002"_s, u"C000 C001 C002"_s},
        {u"line 1 line 2 line 3 line 4 line 5 line 6 line 7 line 8 line 9"_s,
         u"line 1 line 2 line 3 line 4 line 5 line 6 line 7 line 8 line 9"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(GroupedKeys(c.keys), c.named) << c.keys.toStdString();

    const Finding finding{Finding::Kind::Note, scattered.join(u' '), u"only the shadow"_s,
                          Finding::Topic::ShadowOutside};
    EXPECT_EQ(finding.Line(),
              u"C200 C202 C204 C206 C208 C20A C20C C20E and 24 more: note: only the shadow"_s);
    EXPECT_EQ(finding.Line(Finding::KeysNamed::Every),
              scattered.join(u' ') + u": note: only the shadow"_s);
}

}  // namespace
}  // namespace glyphkiln
