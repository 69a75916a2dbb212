#include "rosterpen/namerows/name_rows.h"

#include "rosterpen/saveslot/name_field.h"

namespace rosterpen {

int NextNameRow(const chartable::CharTable& table, int nameRowCursor) {
    ++nameRowCursor;
    while (table.ValueFromIndex(nameRowCursor) == kPlaceholderValue) ++nameRowCursor;
    return nameRowCursor;
}

void AssignNameRows(chartable::CharTable& table, const NameTexts& names) {
    for (const std::string& name : names) CheckNameText(name);
    int nameRowCursor = kNameAreaFirstRow;
    for (const std::string& name : names) {
        for (const std::string& pair : NamePairs(name)) {
            table.SetValueFromIndex(nameRowCursor, pair);
            nameRowCursor = NextNameRow(table, nameRowCursor);
        }
    }
}

}  // namespace rosterpen
