/*
 * Checks how names are cut into characters and which names are refused with which message. Each
 * case carries the full expected error text, and an empty text means the name is accepted. The
 * same cases run through `CheckNameText` and `NameTextFits`, which keeps the two in agreement.
 */
#include "rosterpen/saveslot/name_text.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "platform/testing/fixture_files.h"
#include "rosterpen/testing/name_table.h"

namespace rosterpen {
namespace {

using platform::testing::ErrorText;
using testing::kYun;
using testing::kZhang;

// Lets the cases be written as readable text; names given as escaped bytes skip this conversion.
std::string Gbk(const char16_t* text) { return platform::Gbk(QString::fromUtf16(text)); }

TEST(NameCharacters, CutsANameIntoItsDoubleByteCharacters) {
    EXPECT_EQ(NameCharacters(""), std::vector<std::string>{});
    EXPECT_EQ(NameCharacters(kZhang + kYun + kZhang),
              (std::vector<std::string>{kZhang, kYun, kZhang}));
    // Full-width letters are double-byte characters like the Chinese ones, so they are cut the
    // same way.
    EXPECT_EQ(NameCharacters(Gbk(u"ＣＤ")), (std::vector<std::string>{"\xA3\xC3", "\xA3\xC4"}));
}

struct NameCase {
    const char* label;
    std::string name;
    const char16_t* error;  // empty for a name that fits
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class NameTextCheck : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameTextCheck, TakesDoubleByteCharactersOnlyAndNamesTheFirstOther) {
    const QString expected = QString::fromUtf16(GetParam().error);
    // Compares the whole message, so a change to its wording in `CheckNameText` has to be made in
    // the cases too.
    EXPECT_EQ(ErrorText([&] { CheckNameText(GetParam().name); }), expected);
    EXPECT_EQ(NameTextFits(GetParam().name), expected.isEmpty());
}

// In "A云B" the scan stops at byte 0 and names "A", not the later "B"; in "云d" it stops at byte 2.
// The CR has no full-width form, so its message shows hex and lacks the suggestion. Six characters
// are 12 bytes, all of them double-byte, so this case reaches the length check.
INSTANTIATE_TEST_SUITE_P(
    Names, NameTextCheck,
    ::testing::Values(
        NameCase{"Empty", "", u""}, NameCase{"FiveCharacters", Gbk(u"克劳德史特"), u""},
        NameCase{"FullWidthLetters", Gbk(u"ＣＤ云"), u""},
        NameCase{"ExtensionCharacter", "\x86\xB4", u""},  // 喆, lead byte below 0xA1
        NameCase{"LatinLetterSuggestsItsFullWidthForm", Gbk(u"A云B"),
                 u"The name \"A云B\" holds \"A\", which is not a Chinese character: a name is "
                 u"made of double-byte characters only (write its full-width form \"Ａ\")"},
        NameCase{"LatinAfterAChineseCharacter", Gbk(u"云d"),
                 u"The name \"云d\" holds \"d\", which is not a Chinese character: a name is made "
                 u"of double-byte characters only (write its full-width form \"ｄ\")"},
        NameCase{"Blank", Gbk(u"云 "),
                 u"The name \"云 \" holds \" \", which is not a Chinese character: a name is made "
                 u"of double-byte characters only (write its full-width form \"\u3000\")"},
        NameCase{"ControlCharacter", kZhang + "\r",
                 u"The name \"张\r\" holds \"\\x0d\", which is not a Chinese character: a name is "
                 u"made of double-byte characters only"},
        NameCase{"SixCharacters", Gbk(u"一二三四五六"),
                 u"The name \"一二三四五六\" is too long: a name holds at most 5 Chinese "
                 u"characters (10 bytes), or it would overwrite the character's equipment in the "
                 u"save. Nothing was changed"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace rosterpen
