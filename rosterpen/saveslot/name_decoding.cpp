/*
 * Reads names back out of a save: it finds the field, cuts it at the terminator into codes, and
 * turns each code into text directly or through the table. One code that cannot be read makes the
 * whole name undecodable, so no partial name is returned. The hexadecimal form shows the raw field
 * for that case.
 */
#include "rosterpen/saveslot/name_decoding.h"

#include <QStringList>

#include "chartable/table_key.h"
#include "platform/gbk.h"
#include "rosterpen/saveslot/name_field.h"
#include "rosterpen/saveslot/name_text.h"

namespace rosterpen {

std::optional<std::string> DecodeNameField(std::string_view saveData,
                                           const chartable::CharTable& table, int slot, int k) {
    const std::size_t offset = NameFieldOffset(slot, k);
    // Checked before `substr`, which would throw for an offset past the end and shorten a field
    // that is only partly there.
    if (saveData.size() < offset + kNameFieldBytes) return std::nullopt;
    const std::string_view field = saveData.substr(offset, kNameFieldBytes);
    // A terminator in first place gives an empty name, which differs from no name.
    const std::size_t length = field.find(char(kNameTerminator));
    if (length == std::string_view::npos) return std::nullopt;

    std::string name;
    for (const std::string_view code : FieldCharacters(field.substr(0, length))) {
        if (IsLatinCode(code)) {
            // For example 0x23 plus 0x20 is 0x43, "C".
            name += char(std::uint8_t(code[0]) + kLatinCodeOffset);
            continue;
        }
        // Guards the read of `code[1]` below.
        if (code.size() != kCharacterBytes) return std::nullopt;
        const int row = table.IndexOfName(
            chartable::TableKey(std::uint8_t(code[0]), std::uint8_t(code[1])).Text());
        if (row < 0) return std::nullopt;
        const std::string value = table.RowValue(row);
        if (!platform::IsGbkDoubleByteChar(value)) return std::nullopt;
        name += value;
    }
    return name;
}

QString FieldInHex(std::string_view saveData, int slot, int k) {
    QStringList bytes;
    for (const char byte : saveData.substr(NameFieldOffset(slot, k), kNameFieldBytes))
        bytes << QString::fromLatin1(chartable::ByteToHex(std::uint8_t(byte)));
    return u'[' + bytes.join(u' ') + u']';
}

DecodedNames DecodeSlotNames(std::string_view saveData, const chartable::CharTable& table,
                             int slot) {
    DecodedNames names;
    for (int k = 0; k < kCharacterCount; ++k)
        names[std::size_t(k)] = DecodeNameField(saveData, table, slot, k);
    return names;
}

}  // namespace rosterpen
