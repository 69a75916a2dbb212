/*
 * Writes name codes into a save's fields and cuts stored fields back into codes. Writing changes
 * bytes in place and does not refresh the slot's checksum, so the caller has to do that
 * afterwards. The reading functions return views into the caller's data, which must outlive them.
 */
#include "rosterpen/saveslot/name_field.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <cassert>

#include "platform/error.h"
#include "rosterpen/saveslot/name_text.h"
#include "rosterpen/saveslot/save_slot_texts.h"

namespace rosterpen {

void WriteNameField(SaveData& saveData, int slot, int k, std::string_view codes) {
    // Without this return, the terminator would land on the field's first byte and wipe the name.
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
    // Replaces as many bytes as it inserts, so nothing behind the name moves.
    saveData.replace(field, codes.size(), codes);
    saveData[field + codes.size()] = char(kNameTerminator);
}

std::vector<std::string_view> FieldCharacters(std::string_view fieldCodes) {
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < fieldCodes.size();) {
        // Cutting must run from the front: in 23 CD 5C the 5C is in the Latin range, but belongs
        // to the code that CD starts.
        const std::size_t length = IsLatinCode(fieldCodes.substr(i, 1))
                                       ? 1
                                       : std::min(kCharacterBytes, fieldCodes.size() - i);
        characters.push_back(fieldCodes.substr(i, length));
        i += length;
    }
    return characters;
}

std::string_view FieldCodes(std::string_view saveData, int slot, int k) {
    const std::string_view field = saveData.substr(NameFieldOffset(slot, k), kNameFieldBytes);
    // Without a terminator `find` gives npos, and `substr` then keeps the whole field.
    return field.substr(0, field.find(char(kNameTerminator)));
}

}  // namespace rosterpen
