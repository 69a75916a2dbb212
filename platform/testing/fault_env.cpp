/*
 * Puts planted faults between a session and the real system calls. Each override first gives its
 * call's name to Planted, which logs and counts it and looks up a fault for that count; with none,
 * the call goes on to Env. Write and PWrite then also ask Room whether the simulated full disk
 * cuts them short. Counts run for the object's whole life, so a fault has to be planted before the
 * call it is to hit.
 */
#include "platform/testing/fault_env.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::testing {

void FaultEnv::FailAt(const std::string& call, int occurrence, int err) {
    faults_[{call, occurrence}] = err;
}

void FaultEnv::FillDiskAt(int nthWrite, std::size_t minBytes, off_t roomBytes) {
    writesBeforeFull_ = nthWrite;
    fillMinBytes_ = minBytes;
    roomBytes_ = roomBytes;
    diskFilled_ = false;
}

off_t FaultEnv::Room(std::size_t count, off_t offset) {
    // The order of the tests matters: only a write of at least the minimum size counts down. With
    // nthWrite 2 and minBytes 100, writes of 100, 10 and 100 bytes fill the disk as the third
    // starts.
    if (!diskFilled_ && writesBeforeFull_ > 0 && count >= fillMinBytes_ && --writesBeforeFull_ == 0)
        diskFilled_ = true;
    if (!diskFilled_ || offset < 0) return -1;
    // With roomBytes 4096, 200 bytes at offset 4000 get 96; at offset 4096 the answer is 0, which
    // the callers turn into ENOSPC.
    return std::clamp<off_t>(roomBytes_ - offset, 0, off_t(count));
}

int FaultEnv::Count(const std::string& call) const {
    const auto found = seen_.find(call);
    return found == seen_.end() ? 0 : found->second;
}

int FaultEnv::Planted(const std::string& call) {
    calls_.push_back(call);
    // Counted before the lookup, so the first call is occurrence 1. No fault is -1 rather than 0,
    // since 0 asks Write for a short write.
    const auto found = faults_.find({call, ++seen_[call]});
    return found == faults_.end() ? -1 : found->second;
}

int FaultEnv::OpenAt(int folder, const char* name, int flags, mode_t mode) {
    if (const int err = Planted("open"); err >= 0) {
        errno = err;
        return -1;
    }
    return Env::OpenAt(folder, name, flags, mode);
}

ssize_t FaultEnv::Write(int fd, const void* buffer, std::size_t count) {
    if (const int err = Planted("write"); err >= 0) {
        // Returns before Room is asked, so a write with a planted fault never counts towards the
        // filling of the disk.
        if (err == 0) return Env::Write(fd, buffer, count / 2);
        errno = err;
        return -1;
    }
    if (const off_t room = Room(count, ::lseek(fd, 0, SEEK_CUR)); room >= 0) {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        return Env::Write(fd, buffer, std::size_t(room));
    }
    return Env::Write(fd, buffer, count);
}

ssize_t FaultEnv::PWrite(int fd, const void* buffer, std::size_t count, off_t offset) {
    if (const int err = Planted("pwrite"); err >= 0) {
        errno = err;
        return -1;
    }
    if (const off_t room = Room(count, offset); room >= 0) {
        if (room == 0) {
            errno = ENOSPC;
            return -1;
        }
        return Env::PWrite(fd, buffer, std::size_t(room), offset);
    }
    return Env::PWrite(fd, buffer, count, offset);
}

int FaultEnv::Fsync(int fd) {
    if (const int err = Planted("fsync"); err >= 0) {
        errno = err;
        return -1;
    }
    return Env::Fsync(fd);
}

int FaultEnv::RenameAt(int fromFolder, const char* from, int toFolder, const char* to,
                       unsigned flags) {
    if (const int err = Planted("rename"); err >= 0) {
        errno = err;
        return -1;
    }
    return Env::RenameAt(fromFolder, from, toFolder, to, flags);
}

int FaultEnv::LinkAt(int fromFolder, const char* from, int toFolder, const char* to) {
    if (const int err = Planted("link"); err >= 0) {
        errno = err;
        return -1;
    }
    return Env::LinkAt(fromFolder, from, toFolder, to);
}

int FaultEnv::UnlinkAt(int folder, const char* name, int flags) {
    if (const int err = Planted("unlink"); err >= 0) {
        errno = err;
        return -1;
    }
    return Env::UnlinkAt(folder, name, flags);
}

int FaultEnv::Flock(int fd, int operation) {
    if (const int err = Planted("flock"); err >= 0) {
        errno = err;
        return -1;
    }
    return Env::Flock(fd, operation);
}

}  // namespace platform::testing
