#pragma once

#include <cstdint>
#include <set>

#include "chartable/char_table.h"
#include "chartable/name_area.h"
#include "rosterpen/saveslot/name_text.h"

namespace rosterpen {

/// The value of a placeholder row, "■" in GBK and nothing else; the assignment passes over it.
using chartable::kPlaceholderValue;

/// Game codes (two bytes, lead byte first) that name fields in use hold: the rows of these keys
/// keep their values.
using LiveCodes = std::set<std::string>;

/// Gives every character of the nine names a row of the name-character area and returns each
/// name's codes, the keys of those rows. A character takes the lowest name row that already holds
/// exactly it, else the lowest name row that is neither a placeholder row nor live; a character
/// that occurs several times takes one row. Everything is checked before any row changes: the
/// names, enough free rows ("List index out of bounds (%d)" and the counts when they run out) and
/// the key of every row used (four upper-case hexadecimal digits, found once in the table).
NameCodes AssignNameRows(chartable::CharTable& table, const NameTexts& names,
                         const LiveCodes& liveCodes);

}  // namespace rosterpen
