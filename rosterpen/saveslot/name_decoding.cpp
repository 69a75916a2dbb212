#include "rosterpen/saveslot/name_decoding.h"

#include "chartable/table_key.h"
#include "platform/gbk.h"
#include "rosterpen/saveslot/name_text.h"

namespace rosterpen {

std::optional<std::string> DecodeNameField(std::string_view saveData,
                                           const chartable::CharTable& table, int slot, int k) {
    const std::size_t offset = NameFieldOffset(slot, k);
    if (saveData.size() < offset + kNameFieldBytes) return std::nullopt;
    const std::string_view field = saveData.substr(offset, kNameFieldBytes);
    const std::size_t length = field.find(char(kNameTerminator));
    if (length == std::string_view::npos || length % kCharacterBytes != 0) return std::nullopt;

    std::string name;
    for (std::size_t i = 0; i < length; i += kCharacterBytes) {
        const std::string key =
            chartable::TableKey(std::uint8_t(field[i]), std::uint8_t(field[i + 1])).Text();
        const int row = table.IndexOfName(key);
        if (row < 0) return std::nullopt;
        const std::string value = table.RowValue(row);
        if (!platform::IsGbkDoubleByteChar(value)) return std::nullopt;
        name += value;
    }
    return name;
}

DecodedNames DecodeSlotNames(std::string_view saveData, const chartable::CharTable& table,
                             int slot) {
    DecodedNames names;
    for (int k = 0; k < kCharacterCount; ++k)
        names[std::size_t(k)] = DecodeNameField(saveData, table, slot, k);
    return names;
}

}  // namespace rosterpen
