#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/session/env.h"

namespace platform::testing {

/// The system, with faults planted at chosen calls and every call a session makes logged by name,
/// so a test fails a rename, a write or an fsync at one step, or counts them.
class FaultEnv : public Env {
public:
    /// The `occurrence`-th call (1 for the first) of `call` ("rename", "write", "fsync", "pwrite",
    /// "link", "unlink", "open", "flock") fails with `err`; a write that fails with 0 stores half
    /// of what it was given instead (a short write).
    void FailAt(const std::string& call, int occurrence, int err);
    /// The disk fills as the `nthWrite`-th write or pwrite of at least `minBytes` bytes starts:
    /// from then on no file grows past `roomBytes` (a write stores what fits, the next one fails
    /// with ENOSPC). Lets the first of two equally long files land whole and the second fail
    /// part-way.
    void FillDiskAt(int nthWrite, std::size_t minBytes, off_t roomBytes);
    /// Whether the disk has filled yet.
    bool DiskFilled() const { return diskFilled_; }
    /// The calls made so far, in order.
    const std::vector<std::string>& Calls() const { return calls_; }
    /// How many calls of that name were made.
    int Count(const std::string& call) const;

    int OpenAt(int folder, const char* name, int flags, mode_t mode) override;
    ssize_t Write(int fd, const void* buffer, std::size_t count) override;
    ssize_t PWrite(int fd, const void* buffer, std::size_t count, off_t offset) override;
    int Fsync(int fd) override;
    int RenameAt(int fromFolder, const char* from, int toFolder, const char* to,
                 unsigned flags) override;
    int LinkAt(int fromFolder, const char* from, int toFolder, const char* to) override;
    int UnlinkAt(int folder, const char* name, int flags) override;
    int Flock(int fd, int operation) override;

private:
    // Logs the call; returns the planted error, -1 for none.
    int Planted(const std::string& call);
    // How many of `count` bytes at `offset` fit on the disk; -1 when the disk is not full.
    off_t Room(std::size_t count, off_t offset);

    std::vector<std::string> calls_;
    std::map<std::string, int> seen_;
    std::map<std::pair<std::string, int>, int> faults_;
    int writesBeforeFull_ = 0;
    std::size_t fillMinBytes_ = 0;
    off_t roomBytes_ = 0;
    bool diskFilled_ = false;
};

/// While it lives, sessions that are given no Env (every job a window or a command starts) use
/// `env`.
class ScopedDefaultEnv {
public:
    explicit ScopedDefaultEnv(Env& env) : replaced_(ReplaceDefaultEnv(&env)) {}
    ~ScopedDefaultEnv() { ReplaceDefaultEnv(replaced_); }
    ScopedDefaultEnv(const ScopedDefaultEnv&) = delete;
    ScopedDefaultEnv& operator=(const ScopedDefaultEnv&) = delete;

private:
    Env* replaced_;
};

}  // namespace platform::testing
