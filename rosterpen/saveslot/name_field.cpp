#include "rosterpen/saveslot/name_field.h"

#include <QCoreApplication>

#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/prompts.h"
#include "rosterpen/saveslot/name_pairs.h"

namespace rosterpen {

namespace {

// A CodeKey: lead byte in characters 1 and 2, trail byte in 3 and 4; anything behind is ignored.
constexpr std::size_t kCodeKeyChars = 4;

std::uint8_t DigitValue(char c) {
    const auto code = std::uint8_t(c);
    return c >= '0' && c <= '9' ? std::uint8_t(code - '0') : std::uint8_t(code - ('A' - 10));
}

void PutByte(SaveData& saveData, std::size_t offset, std::uint8_t value) {
    if (offset >= saveData.size()) saveData.resize(offset + 1, '\0');
    saveData[offset] = char(value);
}

}  // namespace

std::uint8_t HexPairToByte(char first, char second) {
    return std::uint8_t(16 * DigitValue(first) + DigitValue(second));
}

int FindNameRow(const chartable::CharTable& table, std::string_view pair) {
    for (int r = kNameAreaFirstRow; r < table.Count(); ++r)
        if (table.Strings(r).find(pair) != std::string::npos) return r;
    return -1;
}

void WriteNameField(SaveData& saveData, const chartable::CharTable& table, int slot, int k,
                    std::string_view nameText, platform::Prompts& prompts) {
    CheckNameText(nameText);
    std::size_t position = NameFieldOffset(slot, k);
    if (nameText.empty()) return;
    for (const std::string& pair : NamePairs(nameText)) {
        const int row = FindNameRow(table, pair);
        if (row < 0) {
            prompts.ShowMessage(QString::fromLatin1(kNoRowMessage));
            continue;
        }
        const std::string key = table.Names(row);
        // Not a CodeKey at all: writing a made-up code would put a wrong character into the name.
        if (key.size() < kCodeKeyChars) {
            throw platform::Error(
                QCoreApplication::translate(
                    "SaveSlot", "Row %1 of the character table has no four-digit code: \"%2\"")
                    .arg(row)
                    .arg(platform::GbkToQString(table.Strings(row))));
        }
        PutByte(saveData, position++, HexPairToByte(key[0], key[1]));
        PutByte(saveData, position++, HexPairToByte(key[2], key[3]));
    }
    PutByte(saveData, position, kNameTerminator);
}

}  // namespace rosterpen
