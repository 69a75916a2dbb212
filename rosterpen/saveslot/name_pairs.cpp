#include "rosterpen/saveslot/name_pairs.h"

#include <QCoreApplication>
#include <QString>
#include <utility>

#include "platform/error.h"
#include "platform/gbk.h"

namespace rosterpen {

namespace {
// A NUL ends the table's text when it is read again; CR and LF end its row.
constexpr std::string_view kTableBreakingBytes("\0\r\n", 3);
}  // namespace

// Half the byte length, rounded to the nearest integer with a half going to the even neighbour
// (banker's rounding): 3 bytes give 2 pairs, 5 give 2, 7 give 4. An odd length therefore gets a
// one-byte last pair only when the whole pairs before it are odd in number. The name rows and the
// name fields both cut by this count, so they always agree on a name's pairs.
int NamePairCount(std::size_t byteLength) {
    const std::size_t whole = byteLength / kPairBytes;
    const bool half = byteLength % kPairBytes != 0;
    return int(half && whole % 2 != 0 ? whole + 1 : whole);
}

std::vector<std::string> NamePairs(std::string_view nameText) {
    const int count = NamePairCount(nameText.size());
    std::vector<std::string> pairs;
    pairs.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        std::string pair(nameText.substr(std::size_t(i) * kPairBytes, kPairBytes));
        pair.resize(kPairBytes, kPairPadByte);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

bool NameTextFits(std::string_view nameText) {
    return nameText.size() <= kMaxNameBytes &&
           nameText.find_first_of(kTableBreakingBytes) == std::string_view::npos;
}

void CheckNameText(std::string_view nameText) {
    if (NameTextFits(nameText)) return;
    if (nameText.size() > kMaxNameBytes) {
        throw platform::Error(
            QCoreApplication::translate("SaveSlot",
                                        "The name \"%1\" is too long: a name holds at most %2 "
                                        "Chinese characters (%3 bytes), or it would overwrite the "
                                        "character's equipment in the save. Nothing was changed")
                .arg(platform::GbkToQString(nameText))
                .arg(kMaxNamePairs)
                .arg(kMaxNameBytes));
    }
    throw platform::Error(QCoreApplication::translate(
        "SaveSlot", "A name holds a control character that the character table cannot store"));
}

void CheckNameTexts(const NameTexts& names) {
    for (const std::string& name : names) CheckNameText(name);
}

}  // namespace rosterpen
