#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace platform::testing {

/// Makes every write of this process fail beyond `bytes` of file length while it lives, the way a
/// full disk does: RLIMIT_FSIZE with SIGXFSZ ignored, so the write returns an error instead of
/// killing the process. The limit is lowered for the soft value only and restored on destruction.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(std::uint64_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
};

}  // namespace platform::testing
