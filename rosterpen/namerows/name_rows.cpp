/*
 * Turns the nine name texts into table rows and then into the codes a name field stores. The names
 * are checked and reduced to distinct characters, which are matched first with rows that already
 * hold them and then with free rows in ascending order. Up to this point the row choice lives only
 * in local maps. Each chosen row's key is then checked, and only after that are the new characters
 * written to the table and the codes strung together name by name.
 */
#include "rosterpen/namerows/name_rows.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <map>

#include "chartable/table_key.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "rosterpen/namerows/name_row_texts.h"
#include "rosterpen/saveslot/name_field.h"

namespace rosterpen {

namespace {

// The characters of the names, each once, in the order they first occur.
std::vector<std::string> DistinctCharacters(const NameTexts& names) {
    // First-occurrence order matters: new characters are given free rows in this order. The linear
    // search suffices because checked names are short.
    std::vector<std::string> characters;
    for (const std::string& name : names)
        for (std::string& c : NameCharacters(name))
            if (std::find(characters.begin(), characters.end(), c) == characters.end())
                characters.push_back(std::move(c));
    return characters;
}

QString RowText(const chartable::CharTable& table, int row) {
    return platform::GbkToQString(table.Row(row));
}

// The row's code; throws, naming the row, when its name is no key or is another row's key too
// (a name would then read through whichever row a lookup finds first).
std::string CheckedCode(const chartable::CharTable& table, int row) {
    const std::string key = table.RowName(row);
    const std::optional<chartable::TableKey> code = chartable::TableKey::Parse(key);
    if (!code) {
        throw platform::Error(
            NameRowTexts::tr("Line %1 of the character table (\"%2\") has no key of "
                             "four upper-case hexadecimal digits, so it cannot give a "
                             "name its code. Nothing was changed")
                .arg(row + 1)
                .arg(RowText(table, row)));
    }
    for (int other = 0; other < table.Count(); ++other) {
        if (other == row || !table.RowHasName(other, key)) continue;
        throw platform::Error(
            NameRowTexts::tr("Lines %1 and %2 of the character table have the same key %3, "
                             "so a name with that code would not read as one character. "
                             "Nothing was changed")
                .arg(std::min(row, other) + 1)
                .arg(std::max(row, other) + 1)
                .arg(QString::fromLatin1(key)));
    }
    return code->Code();
}

}  // namespace

NameCodes AssignNameRows(chartable::CharTable& table, const NameTexts& names,
                         const LiveCodes& liveCodes) {
    // Must come first: the cutting into characters drops an odd last byte without complaint.
    CheckNameTexts(names);
    const std::vector<std::string> characters = DistinctCharacters(names);

    // A row that already holds a character keeps serving it.
    std::map<std::string, int> rowOf;
    std::set<int> taken;
    // The ascending scan makes the lowest holder win. Live rows count too, since reusing one
    // leaves its value as it is. A second row with the same character is not taken, so it can
    // still be overwritten below.
    for (int r = kNameAreaFirstRow; r < table.Count(); ++r) {
        const std::string value = table.RowValue(r);
        if (rowOf.contains(value) ||
            std::find(characters.begin(), characters.end(), value) == characters.end())
            continue;
        rowOf.emplace(value, r);
        taken.insert(r);
    }
    // The rest take free rows in order.
    std::vector<int> freeRows;
    for (int r = kNameAreaFirstRow; r < table.Count(); ++r) {
        if (taken.contains(r) || table.RowValue(r) == kPlaceholderValue) continue;
        // A row with a malformed key still counts as free, and is refused only if a character
        // really lands on it.
        const std::optional<chartable::TableKey> key = chartable::TableKey::Parse(table.RowName(r));
        if (key && liveCodes.contains(key->Code())) continue;
        freeRows.push_back(r);
    }
    std::vector<std::string> newCharacters;
    for (const std::string& c : characters)
        if (!rowOf.contains(c)) newCharacters.push_back(c);
    // Only new characters need free rows, so a full area still serves names whose characters it
    // already holds.
    if (newCharacters.size() > freeRows.size()) {
        throw platform::Error(
            chartable::ListIndexError(table.Count()).Text() + QStringLiteral(". ") +
            NameRowTexts::tr("The name-character area has %1 free rows; the names "
                             "need %2. Nothing was changed")
                .arg(freeRows.size())
                .arg(newCharacters.size()));
    }
    for (std::size_t i = 0; i < newCharacters.size(); ++i)
        rowOf.emplace(newCharacters[i], freeRows[i]);

    std::map<std::string, std::string> codeOf;
    // Reused rows are checked as well as new ones, and a throw here leaves the table untouched.
    for (const auto& [character, row] : rowOf) codeOf.emplace(character, CheckedCode(table, row));
    // The index pairs the same character and row as when `rowOf` was filled.
    for (std::size_t i = 0; i < newCharacters.size(); ++i)
        table.SetRowValue(freeRows[i], newCharacters[i]);

    NameCodes codes;
    // A repeated character repeats its code, and an empty name keeps empty codes.
    for (std::size_t k = 0; k < names.size(); ++k)
        for (const std::string& c : NameCharacters(names[k])) codes[k] += codeOf.at(c);
    return codes;
}

}  // namespace rosterpen
