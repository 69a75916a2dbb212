#include "rosterpen/saveslot/name_field.h"

#include <QCoreApplication>
#include <QString>
#include <cassert>

#include "platform/error.h"
#include "rosterpen/saveslot/name_text.h"
#include "rosterpen/saveslot/save_slot_texts.h"

namespace rosterpen {

namespace {

// A CodeKey: lead byte in characters 1 and 2, trail byte in 3 and 4.
constexpr std::size_t kCodeKeyChars = 4;

std::uint8_t DigitValue(char c) {
    const auto code = std::uint8_t(c);
    return c >= '0' && c <= '9' ? std::uint8_t(code - '0') : std::uint8_t(code - ('A' - 10));
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::uint8_t HexPairToByte(char first, char second) {
    return std::uint8_t(16 * DigitValue(first) + DigitValue(second));
}

std::optional<std::string> CodeOfKey(std::string_view key) {
    if (key.size() != kCodeKeyChars) return std::nullopt;
    for (const char c : key)
        if (!IsUpperHexDigit(c)) return std::nullopt;
    return std::string{char(HexPairToByte(key[0], key[1])), char(HexPairToByte(key[2], key[3]))};
}

void WriteNameField(SaveData& saveData, int slot, int k, std::string_view codes) {
    if (codes.empty()) return;
    if (codes.size() > kMaxNameBytes || codes.size() % kCharacterBytes != 0) {
        throw platform::Error(
            SaveSlotTexts::tr("A name of %1 code bytes does not fit a name field, which holds "
                              "at most %2 characters. Nothing was changed")
                .arg(codes.size())
                .arg(kMaxNameCharacters));
    }
    const std::size_t field = NameFieldOffset(slot, k);
    assert(saveData.size() >= SlotEnd(slot));
    saveData.replace(field, codes.size(), codes);
    saveData[field + codes.size()] = char(kNameTerminator);
}

std::string_view FieldCodes(std::string_view saveData, int slot, int k) {
    const std::string_view field = saveData.substr(NameFieldOffset(slot, k), kNameFieldBytes);
    return field.substr(0, field.find(char(kNameTerminator)));
}

}  // namespace rosterpen
