#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphkiln {

/// The groups of an INI text ("[glyph]") with their keys and values, as our small text files
/// (the settings file, the build's record) hold them.
using IniGroups = std::map<QString, std::map<QString, QString>>;

/// The groups of INI text in UTF-8 (with or without a byte-order mark), in UTF-16 or UTF-32 behind
/// their byte-order marks, or else in GBK, with any line ends (CR LF, LF, CR): comments
/// (";", "#") and blank lines skipped, keys and values trimmed, quoted values and backslash
/// escapes read as Qt's INI format writes them, so that files written by earlier versions read
/// the same. A line that is neither a group, a key nor a comment is skipped; the last of a key
/// given twice counts.
IniGroups ParseIniText(std::string_view text);

/// The first line a merge of two versions left its markers on ("<<<<<<<", "=======",
/// ">>>>>>>"), counted from 1 as ParseIniText reads the lines, and the marker.
struct MergeConflict {
    int line;
    QString marker;
};
std::optional<MergeConflict> FindMergeConflict(std::string_view text);

/// One group of an INI text, its keys in the order given.
struct IniGroup {
    QString name;
    std::vector<std::pair<QString, QString>> values;
};

/// The INI text of the groups, in the order given: "[name]", then a "key=value" line each, a blank
/// line between groups, newlines as line ends, UTF-8. A value that would not read back as it is
/// (blanks at its ends, a quote, a backslash, ";", "#", ",", a control character) is quoted and
/// escaped as Qt's INI format does.
std::string IniText(const std::vector<IniGroup>& groups);

}  // namespace glyphkiln
