#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

/// What kind of failure an error is, for code that decides on it rather than on the text.
enum class ErrorKind {
    Other,     // bad input, a wrong file, a use the job cannot serve
    Held,      // another job holds a folder the job needs
    NotFound,  // a file or folder the job needs is not there
    Refused,   // the system or a safety rule refused the access (a link, an owner, permissions)
    Io,        // the system failed to read or write (a full disk, a device error)
};

/// An error whose text is what the user must read; the text is held as UTF-8.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text, ErrorKind kind = ErrorKind::Other);
    explicit Error(const std::string& utf8Text, ErrorKind kind = ErrorKind::Other);
    /// The user's text.
    QString Text() const;
    /// What kind of failure it is.
    ErrorKind Kind() const { return kind_; }

private:
    ErrorKind kind_;
};

/// The kind of failure an operating-system error number stands for.
ErrorKind KindOfErrno(int err);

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
