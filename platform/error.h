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

/// An error of the in-place byte-file operations, carrying the code of the byte-file error table.
class IoError : public Error {
public:
    explicit IoError(int code);
    /// The table code (2 file not found, 3 invalid filename, 5 access denied, 100, 101, ...).
    int Code() const { return code_; }

private:
    int code_;
};

/// The byte-file error table's text for a code ("File not found", "I/O error 13", ...).
QString IoErrorText(int code);

/// The text of the standard error box: a full stop is appended unless the text is empty or its last
/// character's code is not above that of ".".
QString StandardErrorText(const QString& message);

}  // namespace platform
