#pragma once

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

    std::vector<std::string> calls_;
    std::map<std::string, int> seen_;
    std::map<std::pair<std::string, int>, int> faults_;
};

}  // namespace platform::testing
