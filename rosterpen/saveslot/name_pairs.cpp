#include "rosterpen/saveslot/name_pairs.h"

#include <QCoreApplication>
#include <QString>

#include "platform/error.h"

namespace rosterpen {

namespace {
constexpr std::size_t kPairBytes = 2;
// A NUL ends the table's text when it is read again; CR and LF end its row.
constexpr std::string_view kTableBreakingBytes("\0\r\n", 3);
}  // namespace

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
                                        "A name may hold at most %1 bytes of GBK text, not %2")
                .arg(kMaxNameBytes)
                .arg(nameText.size()));
    }
    throw platform::Error(QCoreApplication::translate(
        "SaveSlot", "A name holds a control character that the character table cannot store"));
}

}  // namespace rosterpen
