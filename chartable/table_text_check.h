#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace chartable {

/// The largest table file the tools read: a full table is a few hundred kilobytes.
inline constexpr std::int64_t kMaxTableBytes = 16 * 1024 * 1024;

/// What makes a table's text unfit to be read as the tools' table.
struct TableTextFault {
    enum class Kind {
        ZeroByte,  // the rows behind a zero byte would vanish
        Utf8,      // saved as UTF-8 text, not as GBK codes
        Utf16,     // saved as UTF-16 text ("Unicode" in Windows Notepad)
        TooLarge,  // larger than kMaxTableBytes
    };
    Kind kind;
    std::int64_t row = 0;   // ZeroByte: the row (counted from 0, as the tools count rows)
    std::int64_t size = 0;  // TooLarge: the text's size in bytes

    /// Whether the whole text is in another encoding, so that none of its rows reads as the
    /// table's.
    bool WrongEncoding() const { return kind == Kind::Utf8 || kind == Kind::Utf16; }

    /// The user's text for the fault in the table file `path`.
    QString Text(const QString& path) const;
};

/// The first fault of a table's text, if any: a size above kMaxTableBytes, UTF-16 text (a
/// byte-order mark, or a zero byte in every other position), a zero byte, or text that reads as
/// UTF-8 (valid UTF-8 holding multi-byte sequences). Reports, never throws, so a checking command
/// can list it.
std::optional<TableTextFault> FindTableTextFault(std::string_view text);

/// Throws the fault of a table's text as an Error naming the file `path`, if it has one.
void CheckTableText(std::string_view text, const QString& path);

}  // namespace chartable
