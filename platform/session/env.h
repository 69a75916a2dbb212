#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace platform {

/// Every system call a folder session makes, relative to descriptors: the one seam where tests
/// inject a failed rename, a short write or a full disk. Each call returns as the system call does
/// (-1 with errno set on failure); a call interrupted by a signal is retried here, once for all.
class Env {
public:
    virtual ~Env() = default;

    virtual int OpenAt(int folder, const char* name, int flags, mode_t mode = 0);
    virtual int Close(int fd);
    virtual ssize_t Read(int fd, void* buffer, std::size_t count);
    virtual ssize_t PRead(int fd, void* buffer, std::size_t count, off_t offset);
    virtual ssize_t Write(int fd, const void* buffer, std::size_t count);
    virtual ssize_t PWrite(int fd, const void* buffer, std::size_t count, off_t offset);
    virtual int Fsync(int fd);
    /// Starts writing a file's content to the disk and returns at once.
    virtual int StartWriteBack(int fd);
    /// `fstatat`; an empty name with AT_EMPTY_PATH looks at the descriptor itself.
    virtual int StatAt(int folder, const char* name, struct stat* st, int flags);
    virtual ssize_t ReadLinkAt(int folder, const char* name, char* buffer, std::size_t size);
    virtual int RenameAt(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned flags = 0);
    virtual int LinkAt(int fromFolder, const char* from, int toFolder, const char* to);
    virtual int UnlinkAt(int folder, const char* name, int flags = 0);
    virtual int Flock(int fd, int operation);
    virtual int Fchown(int fd, uid_t owner, gid_t group);
    virtual int Fchmod(int fd, mode_t mode);
    virtual int AccessAt(int folder, const char* name, int mode, int flags);

    /// Writes all the bytes, call after call; returns 0 or the error number (ENOSPC when the
    /// system took no byte).
    int WriteAll(int fd, std::string_view bytes);
    /// Reads exactly `count` bytes at `offset`; returns 0, the error number, or -1 at the end.
    int ReadAllAt(int fd, char* buffer, std::size_t count, off_t offset);
};

/// The operating system itself.
Env& SystemEnv();

/// The Env a session uses when a job names none: the system, unless a test has put another in
/// its place for a whole job it cannot reach otherwise (a window's click).
Env& DefaultEnv();
/// Makes `env` the default (nullptr: the system again); returns the one it replaces.
Env* ReplaceDefaultEnv(Env* env);

}  // namespace platform
