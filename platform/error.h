#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

/// An error whose text is what the user must read; the text is held as UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text);
    explicit Error(const std::string& utf8Text);
    /// The user's text.
    QString Text() const;
};

/// The entries of the byte-file error table.
enum class IoCode {
    Unlisted,  // an operating-system error the table has no entry for: "I/O error <number>"
    FileNotFound,
    PathNotFound,  // "Invalid filename"
    TooManyOpenFiles,
    AccessDenied,
    ReadBeyondEnd,  // a read returned fewer bytes than asked
    DiskFull,       // a write stored fewer bytes than asked
};

/// An error of the in-place byte-file operations, carrying the code of the byte-file error table.
/// Its text is the table's text followed by the file: `File not found: "/game/FF7.exe".`
class IoError : public Error {
public:
    /// The error of a table entry (not `Unlisted`) on the file at `path`.
    IoError(IoCode code, const QString& path);
    /// An operating-system error the table has no code for, shown as "I/O error <number>". The
    /// number never goes through the table: EIO is 5, which is not "File access denied".
    static IoError Unlisted(int systemNumber, const QString& path);
    /// The table code.
    IoCode Code() const { return code_; }

private:
    IoError(IoCode code, const QString& tableText, const QString& path);

    IoCode code_;
};

/// Whether a text ending in this character needs no added full stop: its code is not above that of
/// ".", or it is "?", "。" or "…"; a full-width form or a Chinese quote counts as its ASCII twin.
bool EndsSentence(QChar last);

/// The text of the standard error box: a full stop is appended unless the text is empty or ends
/// a sentence already (`EndsSentence`).
QString StandardErrorText(const QString& message);

}  // namespace platform
