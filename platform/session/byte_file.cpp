/*
 * Reads regular files through a raw descriptor and turns a failed system call into an `IoError`
 * that carries the path. Opening checks the path, opens it without blocking, then checks the
 * descriptor itself before handing out the object that owns it. `Read` goes on from the kernel's
 * file position, which `Seek` sets. A descriptor of -1 means closed or moved from, and the
 * destructor and both moves rely on it so that none is closed twice.
 */
#include "platform/session/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <optional>
#include <utility>

#include "platform/error.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

// The byte-file table's code for an operating-system error number, if it has one.
std::optional<IoCode> IoCodeFromErrno(int err, const QString& path) {
    switch (err) {
        case ENOENT:
            // Windows, where the game runs, tells a missing folder from a missing file.
            return QFileInfo(path).absoluteDir().exists() ? IoCode::FileNotFound
                                                          : IoCode::PathNotFound;
        // A file stands where the path needs a folder, as in `a.txt/b`.
        case ENOTDIR:
        case ENAMETOOLONG:
            return IoCode::PathNotFound;
        case EMFILE:
        case ENFILE:
            return IoCode::TooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
        case EISDIR:
            return IoCode::AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return IoCode::DiskFull;
        default:
            return std::nullopt;
    }
}

}  // namespace

IoError IoErrorFromErrno(int err, const QString& path) {
    const std::optional<IoCode> code = IoCodeFromErrno(err, path);
    return code ? IoError(*code, path) : IoError::Unlisted(err, path);
}

ByteFile ByteFile::Open(const QString& path, std::int64_t maxBytes, int flags) {
    CheckRegularFile(path, maxBytes);
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        // Without blocking: a FIFO put at the name since the look above must not hang the job.
        fd = ::open(native.constData(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw IoErrorFromErrno(errno, path);
    // From here `file` owns the descriptor, so the throws below also close it.
    ByteFile file(fd, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw IoErrorFromErrno(errno, path);
    // Linux lets a folder be opened read-only, so no EISDIR comes from the open; this gives the
    // code the table has for it.
    if (S_ISDIR(st.st_mode)) throw IoError(IoCode::AccessDenied, path);
    // What was opened is checked, not only what the name showed a moment before.
    CheckRegularMode(path, st.st_mode, st.st_size, maxBytes);
    return file;
}

ByteFile ByteFile::OpenForReading(const QString& path, std::int64_t maxBytes) {
    return Open(path, maxBytes, O_RDONLY);
}

ByteFile::ByteFile(ByteFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ByteFile& ByteFile::operator=(ByteFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

ByteFile::~ByteFile() {
    if (fd_ >= 0) ::close(fd_);
}

void ByteFile::Fail(int err) const { throw IoErrorFromErrno(err, path_); }

std::int64_t ByteFile::Size() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) Fail(errno);
    return st.st_size;
}

void ByteFile::Seek(std::int64_t offset) {
    if (::lseek(fd_, off_t(offset), SEEK_SET) < 0) Fail(errno);
}

// One call may return less than asked: of 10 bytes it may give 6, and the loop then asks for 4 at
// `buffer + 6`. If the file ends first, those 6 bytes are already in the buffer when the error is
// thrown.
void ByteFile::Read(char* buffer, std::int64_t count) {
    while (count > 0) {
        const ssize_t n = ::read(fd_, buffer, size_t(count));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
        }
        if (n == 0) throw IoError(IoCode::ReadBeyondEnd, path_);
        buffer += n;
        count -= n;
    }
}

// `fd_` is cleared before the close, so a failure that throws leaves nothing for the destructor to
// close again, and a second call does nothing.
void ByteFile::Close() {
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) Fail(errno);
}

}  // namespace platform
