// The moment a write starts is only visible from inside write() itself: this test program defines
// write(), which the dynamic linker binds the Qt libraries' calls to, and passes every call
// straight to the system call.
#include "reliability/disk_fill_trigger.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <optional>

#include "platform/testing/file_size_limit.h"

namespace reliability {

namespace {

struct Trigger {
    std::atomic<bool> armed{false};
    std::atomic<int> writesLeft{0};
    std::size_t minBytes = 0;
    std::uint64_t limitBytes = 0;
    std::optional<platform::testing::ScopedFileSizeLimit> limit;
};

Trigger& TheTrigger() {
    static Trigger trigger;
    return trigger;
}

void BeforeWrite(std::size_t count) {
    Trigger& trigger = TheTrigger();
    if (!trigger.armed.load(std::memory_order_relaxed) || count < trigger.minBytes) return;
    if (trigger.writesLeft.fetch_sub(1) == 1) {
        trigger.limit.emplace(trigger.limitBytes);
        trigger.armed = false;
    }
}

}  // namespace

DiskFillsAtWrite::DiskFillsAtWrite(int nthWrite, std::size_t minBytes, std::uint64_t limitBytes) {
    Trigger& trigger = TheTrigger();
    trigger.minBytes = minBytes;
    trigger.limitBytes = limitBytes;
    trigger.writesLeft = nthWrite;
    trigger.armed = true;
}

DiskFillsAtWrite::~DiskFillsAtWrite() {
    Trigger& trigger = TheTrigger();
    trigger.armed = false;
    trigger.limit.reset();
}

bool DiskFillsAtWrite::Filled() const { return TheTrigger().limit.has_value(); }

}  // namespace reliability

extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    reliability::BeforeWrite(count);
    return ssize_t(syscall(SYS_write, fd, buffer, count));
}
