#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <compare>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace chartable {
class CharTable;
}

namespace glyphkiln {

struct Finding;

/// The encodings a script file is read in, found per file.
enum class ScriptEncoding { Utf8, Utf8WithBom, Utf16LE, Utf16BE, Gbk };

/// The encoding's name as the count line gives it ("UTF-8", "UTF-16LE", "GBK").
QString EncodingName(ScriptEncoding encoding);

/// A place in one of the script files: lines and columns count from 1. A column counts characters
/// (code points): a tab, a Chinese character and a Latin letter are one each. CR LF, LF and a lone
/// CR each end a line; a byte-order mark takes no column.
struct ScriptPlace {
    qsizetype file = 0;  // the index of the file, in the order the files were added
    qsizetype line = 0;
    qsizetype column = 0;

    auto operator<=>(const ScriptPlace&) const = default;
};

/// A character of the scripts that the sheets do not show, or show only from a row that a rename
/// may take.
struct ScriptCharacter {
    enum class Kind {
        NoRow,         // no row the sheets draw holds it
        NoGbk,         // GBK has no code for it, so no row can hold it
        NameAreaOnly,  // only rows of the name-character area hold it
    };
    Kind kind;
    char32_t code;
    ScriptPlace first;   // its first use
    qsizetype uses = 0;  // every use, the first included
    qsizetype files = 0;
    int row = -1;  // NameAreaOnly: the first row holding it
};

/// A script file whose bytes are not text in any of the encodings, and where that shows first.
struct UnreadableScript {
    enum class Kind { BadSequence, ZeroByte };
    Kind kind;
    ScriptEncoding readAs;  // the encoding the text before the fault reads as best
    qint64 offset;          // the byte offset of the first bad sequence
    QByteArray bytes;       // a few bytes from there
    ScriptPlace place;      // where that stands, read in `readAs`
};

/// A script file that could not be read at all, with the reason.
struct RefusedScript {
    qsizetype file;
    QString reason;
};

/// What the script files hold against the table.
struct ScriptReport {
    QStringList files;                                     // as added, in that order
    std::vector<std::optional<ScriptEncoding>> encodings;  // per file; none where not read
    std::vector<ScriptCharacter> characters;               // in the order of their first use
    std::vector<UnreadableScript> unreadable;
    std::vector<RefusedScript> refused;
    std::vector<int> unusedRows;  // drawn rows before the name-character area that no script uses
    qsizetype lines = 0;
    qsizetype distinctCharacters = 0;  // the distinct characters looked up in the table

    /// The distinct characters without a row, those GBK lacks included.
    qsizetype Missing() const;
};

/// Whether a script character is looked up in the table: every character but ASCII, which holds
/// the game's own Latin letters (one byte each, rosterpen/saveslot/name_field.h) and the markup.
bool IsLookedUp(char32_t code);

/// Checks the characters of script files against the rows a table's sheets draw. A row holds the
/// character that is its whole value, where the build draws that row into a cell: the first row of
/// its key, a code the sheets hold up to the last row's key, no skip slot. A row "窳" or "圉" also
/// holds the character it stands for, 晄 or 瞭. Several rows holding one character: the first is
/// the one used.
class ScriptCheck {
public:
    /// A check against `table` that leaves out the text any of `ignore` matches.
    explicit ScriptCheck(const chartable::CharTable& table,
                         std::vector<QRegularExpression> ignore = {});
    ~ScriptCheck();
    ScriptCheck(const ScriptCheck&) = delete;
    ScriptCheck& operator=(const ScriptCheck&) = delete;

    /// Reads a script file's bytes in the encoding they are in. Add the files in the order their
    /// findings are to be listed.
    void AddFile(const QString& name, std::string_view bytes);
    /// Counts a file that could not be read, with the reason.
    void AddRefused(const QString& name, const QString& reason);

    /// What the files added so far hold.
    ScriptReport Report() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

/// The findings of a report, errors first, each kind in file and line order: `FILE:LINE:COLUMN`
/// as the keys of each character without a row or without a GBK code and of each file that is no
/// text; the file's name for a file not read; notes for characters only the name-character area
/// holds, and one note with the keys of every unused row (`Finding::Line` groups them).
std::vector<Finding> ScriptFindings(const ScriptReport& report, const chartable::CharTable& table,
                                    const QString& tableName);

/// The counts of a report, in fixed words: files (by encoding), lines, distinct characters,
/// missing, rows unused.
QString ScriptCountLine(const ScriptReport& report);

}  // namespace glyphkiln
