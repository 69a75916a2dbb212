#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/error.h"

namespace chartable {

/// "List index out of bounds (%d)" for a row index outside the table.
class ListIndexError : public platform::Error {
public:
    explicit ListIndexError(int index);
};

/// The character table: an ordered, unsorted list of byte rows NAME "=" VALUE, as the string-list
/// operations the two tools rely on see it. Rows are raw bytes; nothing is converted.
class CharTable {
public:
    CharTable() = default;
    /// A table holding these rows (without line breaks).
    explicit CharTable(std::vector<std::string> rows);

    /// Replaces all rows by the rows of the text (CR LF, LF, CR breaks; a NUL ends the text).
    void LoadFromText(std::string_view text);
    /// Every row followed by CR LF.
    std::string SaveToText() const;
    /// Reads the whole file and replaces all rows; throws `Cannot open file "<path>". <reason>`.
    void LoadFromFile(const QString& path);
    /// Writes every row followed by CR LF, whole or not at all; throws `Cannot create file ...`.
    void SaveToFile(const QString& path) const;

    /// The number of rows.
    int Count() const { return int(rows_.size()); }
    /// The whole text of row i.
    const std::string& Row(int i) const;
    /// The text of row i before its first "="; empty if it has none.
    std::string RowName(int i) const;
    /// The text of row i after its first "="; empty for a negative i.
    std::string RowValue(int i) const;
    /// Row i becomes RowName(i), "=" and the value.
    void SetRowValue(int i, std::string_view value);
    /// The first row with "=" whose name equals the key, ASCII letter case aside; -1 if none.
    int IndexOfName(std::string_view key) const;
    /// Whether row i is one IndexOfName(key) may match: it has "=" and its name equals the key,
    /// ASCII letter case aside.
    bool RowHasName(int i, std::string_view key) const;
    /// All rows, in order.
    const std::vector<std::string>& Rows() const { return rows_; }

private:
    void CheckIndex(int i) const;

    std::vector<std::string> rows_;
    // Built on the first lookup: the name, upper-cased, to its first row.
    mutable std::optional<std::unordered_map<std::string, int>> nameIndex_;
};

}  // namespace chartable
