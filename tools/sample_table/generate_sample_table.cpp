// Writes the sample character table: a row for every code of the sheets but the skip slots, the
// GB2312 level-1 hanzi in code order as values, with the characters that have a meaning of their
// own placed where a build and a name change show them.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "chartable/char_table.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/special_chars.h"

namespace {

// GB2312 level 1: lead bytes B0 to D7, trail bytes A1 to FE; the last lead byte ends at F9.
constexpr int kHanziFirstLead = 0xB0;
constexpr int kHanziLastLead = 0xD7;
constexpr int kHanziFirstTrail = 0xA1;
constexpr int kHanziLastTrail = 0xFE;
constexpr int kHanziLastTrailOfLastLead = 0xF9;

// Row 0 is a hanzi; the punctuation set follows it (C001 to C014 around the skip slot C00A), then
// the two variant stand-ins (C015, C016): the top of both sheets shows them.
constexpr int kPunctuationFirstRow = 1;
constexpr int kVariantsFirstRow = kPunctuationFirstRow + int(glyphkiln::kPunctuation.size());

// Placeholders in the name-character area (rows from 2467): the first row, which a name change
// writes anyway, a run behind it that it passes over, and a lone one further on.
constexpr std::string_view kPlaceholder = "\xA1\xF6";  // ■
constexpr int kPlaceholderRows[] = {2467, 2468, 2469, 2480};

class HanziSequence {
public:
    std::string Next() {
        if (lead_ > kHanziLastLead ||
            (lead_ == kHanziLastLead && trail_ > kHanziLastTrailOfLastLead))
            throw std::runtime_error("GB2312 level 1 has no more hanzi");
        std::string hanzi{char(lead_), char(trail_)};
        if (++trail_ > kHanziLastTrail) {
            trail_ = kHanziFirstTrail;
            ++lead_;
        }
        return hanzi;
    }

private:
    int lead_ = kHanziFirstLead;
    int trail_ = kHanziFirstTrail;
};

std::string ValueOfRow(int row, HanziSequence& hanzi) {
    const int punctuation = row - kPunctuationFirstRow;
    if (punctuation >= 0 && punctuation < int(glyphkiln::kPunctuation.size()))
        return std::string(glyphkiln::kPunctuation[std::size_t(punctuation)]);
    const int variant = row - kVariantsFirstRow;
    if (variant >= 0 && variant < int(glyphkiln::kVariantChars.size()))
        return std::string(glyphkiln::kVariantChars[std::size_t(variant)].standIn);
    for (int placeholder : kPlaceholderRows)
        if (row == placeholder) return std::string(kPlaceholder);
    return hanzi.Next();
}

std::vector<std::string> SampleRows() {
    std::vector<std::string> rows;
    HanziSequence hanzi;
    for (int lead = glyphkiln::kFirstLead; lead <= glyphkiln::kLastSheetLead; ++lead) {
        for (int trail = 0; trail < glyphkiln::kTrailsPerLead; ++trail) {
            if (glyphkiln::IsSkipSlot(trail)) continue;
            rows.push_back(glyphkiln::CodeKey(lead, trail) + "=" +
                           ValueOfRow(int(rows.size()), hanzi));
        }
    }
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output ffff.tbl>\n", argv[0]);
        return 2;
    }
    try {
        chartable::CharTable(SampleRows()).SaveToFile(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
