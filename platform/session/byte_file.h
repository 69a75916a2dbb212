#pragma once

#include <QString>
#include <cstdint>
#include <utility>

#include "platform/error.h"

namespace platform {

/// The byte-file error for an operating-system error number: the table's, or "I/O error <number>".
IoError IoErrorFromErrno(int err, const QString& path);

/// An existing file opened for reading, never created; writes go through the folder session. Every
/// step is checked and a failure throws `IoError` with the byte-file table's code and the file; a
/// path that is not a regular file within its bound is refused before it is opened (see
/// `CheckRegularFile`).
class ByteFile {
public:
    /// Opens an existing regular file of at most `maxBytes` bytes for reading only.
    static ByteFile OpenForReading(const QString& path, std::int64_t maxBytes);

    ByteFile(ByteFile&& other) noexcept;
    ByteFile& operator=(ByteFile&& other) noexcept;
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;
    ~ByteFile();

    /// The file's length in bytes.
    std::int64_t Size() const;
    /// Sets the position of the next read or write.
    void Seek(std::int64_t offset);
    /// Reads exactly `count` bytes; fewer is "Read beyond end of file".
    void Read(char* buffer, std::int64_t count);
    /// Closes the file, checking that the system took every byte.
    void Close();

private:
    ByteFile(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    static ByteFile Open(const QString& path, std::int64_t maxBytes, int flags);
    [[noreturn]] void Fail(int err) const;

    int fd_ = -1;
    QString path_;
};

}  // namespace platform
