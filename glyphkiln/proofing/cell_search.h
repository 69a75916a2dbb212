#pragma once

#include <QString>
#include <string>
#include <vector>

namespace chartable {
class CharTable;
}

namespace glyphkiln {

/// What a find box found in a table.
struct CellSearch {
    std::vector<std::string> keys;  // the codes with cells it found; the first is the one to show
    QString description;            // what was found, or why nothing
};

/// Finds the cells a query names: four hexadecimal digits are a key (with a cell where its lead
/// byte is from C0 and its trail byte below C0); "U+" and hexadecimal digits are a code point;
/// anything else stands for its first character. A code point or first character that is no
/// character (beyond U+10FFFF, half of a surrogate pair) finds nothing and says so.
/// A character names every row that holds it, the first whose value is exactly that character
/// (the cell `render --text` draws) first.
CellSearch FindCells(const QString& query, const chartable::CharTable& table);

}  // namespace glyphkiln
