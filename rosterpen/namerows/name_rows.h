#pragma once

#include "chartable/char_table.h"
#include "chartable/name_area.h"
#include "rosterpen/saveslot/name_pairs.h"

namespace rosterpen {

/// The value of a placeholder row, "■" in GBK and nothing else; the assignment passes over it.
using chartable::kPlaceholderValue;

/// The row behind `nameRowCursor` that may take a pair, passing over placeholder rows; throws
/// "List index out of bounds (%d)" when the rows run out.
int NextNameRow(const chartable::CharTable& table, int nameRowCursor);

/// Writes every pair of the nine names, in order, into rows of the name-character area from its
/// first row on (that one is taken whatever it holds), keeping the keys. Throws the index error
/// when the rows run out; the rows written until then stay changed. A name that the table cannot
/// hold is refused before any row changes.
void AssignNameRows(chartable::CharTable& table, const NameTexts& names);

}  // namespace rosterpen
