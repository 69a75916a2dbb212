/*
 * Passes a session's file operations to the matching Linux calls, leaving the result and errno for
 * the caller to judge. Calls that a signal may interrupt go through one retry loop, while closing
 * has its own rule. `WriteAll` and `ReadAllAt` are built on the virtual `Write` and `PRead`, so an
 * Env that overrides those also changes them. `DefaultEnv` looks up the current replacement at
 * each call and falls back to the system.
 */
#include "platform/session/env.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {

namespace {

// Retries a call that a signal interrupted before it did anything.
template <typename Call>
auto Retrying(Call call) {
    // errno means something only after a failure, so the result is tested first.
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR) return result;
    }
}

}  // namespace

int Env::OpenAt(int folder, const char* name, int flags, mode_t mode) {
    return Retrying([&] { return ::openat(folder, name, flags | O_CLOEXEC, mode); });
}

int Env::Close(int fd) {
    // Linux releases the descriptor even when close reports EINTR: never retried.
    const int result = ::close(fd);
    return result != 0 && errno == EINTR ? 0 : result;
}

ssize_t Env::Read(int fd, void* buffer, std::size_t count) {
    return Retrying([&] { return ::read(fd, buffer, count); });
}

ssize_t Env::PRead(int fd, void* buffer, std::size_t count, off_t offset) {
    return Retrying([&] { return ::pread(fd, buffer, count, offset); });
}

ssize_t Env::Write(int fd, const void* buffer, std::size_t count) {
    return Retrying([&] { return ::write(fd, buffer, count); });
}

ssize_t Env::PWrite(int fd, const void* buffer, std::size_t count, off_t offset) {
    return Retrying([&] { return ::pwrite(fd, buffer, count, offset); });
}

int Env::Fsync(int fd) {
    return Retrying([&] { return ::fsync(fd); });
}

// Offset 0 with length 0 covers the file to its end. No metadata is written and nothing is waited
// for, so only `Fsync` makes the content durable.
int Env::StartWriteBack(int fd) { return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE); }

int Env::StatAt(int folder, const char* name, struct stat* st, int flags) {
    return Retrying([&] { return ::fstatat(folder, name, st, flags); });
}

ssize_t Env::ReadLinkAt(int folder, const char* name, char* buffer, std::size_t size) {
    return Retrying([&] { return ::readlinkat(folder, name, buffer, size); });
}

int Env::RenameAt(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    return Retrying([&] { return ::renameat2(fromFolder, from, toFolder, to, flags); });
}

// With flags 0 a symbolic link at `from` is itself linked, not the file it points to.
int Env::LinkAt(int fromFolder, const char* from, int toFolder, const char* to) {
    return Retrying([&] { return ::linkat(fromFolder, from, toFolder, to, 0); });
}

int Env::UnlinkAt(int folder, const char* name, int flags) {
    return Retrying([&] { return ::unlinkat(folder, name, flags); });
}

int Env::Flock(int fd, int operation) {
    return Retrying([&] { return ::flock(fd, operation); });
}

int Env::Fchown(int fd, uid_t owner, gid_t group) { return ::fchown(fd, owner, group); }

int Env::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int Env::AccessAt(int folder, const char* name, int mode, int flags) {
    return ::faccessat(folder, name, mode, flags);
}

// After a short write only the rest is sent: if 4 of 10 bytes are taken, 6 remain. A result of 0
// sets no errno and could repeat forever, so it ends the loop.
int Env::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = Write(fd, bytes.data(), bytes.size());
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        bytes.remove_prefix(std::size_t(n));
    }
    return 0;
}

// `pread` leaves the descriptor's position alone, so `offset` must advance with the buffer. Error
// numbers are positive, which keeps -1 free for the end of the file.
int Env::ReadAllAt(int fd, char* buffer, std::size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t n = PRead(fd, buffer, count, offset);
        if (n < 0) return errno;
        if (n == 0) return -1;
        buffer += n;
        count -= std::size_t(n);
        offset += n;
    }
    return 0;
}

Env& SystemEnv() {
    static Env system;
    return system;
}

namespace {
// Not owned: a replacement must outlive its use as the default.
std::atomic<Env*> replacedDefault{nullptr};
}  // namespace

Env& DefaultEnv() {
    Env* const replaced = replacedDefault.load();
    return replaced != nullptr ? *replaced : SystemEnv();
}

// The result is null when the system was the default, so passing it back restores the earlier
// state.
Env* ReplaceDefaultEnv(Env* env) { return replacedDefault.exchange(env); }

}  // namespace platform
