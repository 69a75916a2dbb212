/*
 * Splits text into byte rows, joins them again, and reads or rewrites the two halves of a row,
 * parted at its first "=". Lookups by name go through nameIndex_, a cache that IndexOfName fills
 * on the first call after a change. LoadFromText and SetRowValue drop that cache when they change
 * rows_, since its names and row numbers would otherwise be out of date.
 */
#include "chartable/char_table.h"

#include <algorithm>
#include <utility>

#include "chartable/table_key.h"

namespace chartable {

ListIndexError::ListIndexError(int index)
    : platform::Error(QStringLiteral("List index out of bounds (%1)").arg(index)) {}

CharTable::CharTable(std::vector<std::string> rows) : rows_(std::move(rows)) {}

void CharTable::LoadFromText(std::string_view text) {
    text = text.substr(0, std::min(text.find('\0'), text.size()));
    std::vector<std::string> rows;
    size_t start = 0;
    // A break at the very end opens no further row: "a\r\n" gives one row, "a\r\n\r\n" gives two,
    // the second empty.
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            rows.emplace_back(text.substr(start));
            break;
        }
        rows.emplace_back(text.substr(start, end - start));
        // CR LF is one break; LF CR is two.
        start =
            end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    rows_ = std::move(rows);
    nameIndex_.reset();
}

std::string CharTable::SaveToText() const {
    size_t size = 0;
    for (const std::string& row : rows_) size += row.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& row : rows_) {
        text += row;
        text += "\r\n";
    }
    return text;
}

void CharTable::CheckIndex(int i) const {
    if (i < 0 || i >= Count()) throw ListIndexError(i);
}

const std::string& CharTable::Row(int i) const {
    CheckIndex(i);
    return rows_[size_t(i)];
}

std::string CharTable::RowName(int i) const {
    const std::string& row = Row(i);
    const size_t eq = row.find('=');
    return eq == std::string::npos ? std::string() : row.substr(0, eq);
}

std::string CharTable::RowValue(int i) const {
    // IndexOfName's -1 for an absent key can be passed straight in and reads as an empty value; an
    // index past the end still throws.
    if (i < 0) return {};
    const std::string& row = Row(i);
    const size_t eq = row.find('=');
    return eq == std::string::npos ? std::string() : row.substr(eq + 1);
}

bool CharTable::RowHasName(int i, std::string_view key) const {
    const std::string& row = Row(i);
    const size_t eq = row.find('=');
    return eq != std::string::npos &&
           UpperAscii(std::string_view(row).substr(0, eq)) == UpperAscii(key);
}

void CharTable::SetRowValue(int i, std::string_view value) {
    // RowName checks i, so the unchecked write to rows_ below is in range. A row without "=" gets
    // an empty name: "nokey" becomes "=b".
    std::string row = RowName(i);
    row += '=';
    row += value;
    rows_[size_t(i)] = std::move(row);
    nameIndex_.reset();
}

int CharTable::IndexOfName(std::string_view key) const {
    if (!nameIndex_) {
        nameIndex_.emplace();
        nameIndex_->reserve(rows_.size());
        for (int i = 0; i < Count(); ++i) {
            const std::string& row = rows_[size_t(i)];
            const size_t eq = row.find('=');
            if (eq == std::string::npos) continue;
            // try_emplace leaves an entry that is already there, so the first of several rows with
            // one name wins.
            nameIndex_->try_emplace(UpperAscii(std::string_view(row).substr(0, eq)), i);
        }
    }
    const auto found = nameIndex_->find(UpperAscii(key));
    return found == nameIndex_->end() ? -1 : found->second;
}

}  // namespace chartable
