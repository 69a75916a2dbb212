#pragma once

#include <QtGlobal>

/// Checks a programmer's precondition in every build. A broken one is a fault of the calling code
/// that no user can mend, so it stops the program naming the condition instead of showing a
/// message box.
#define PLATFORM_EXPECTS(condition) \
    ((condition) ? void(0) : ::platform::PreconditionFailed(#condition, __FILE__, __LINE__))

namespace platform {

[[noreturn]] inline void PreconditionFailed(const char* condition, const char* file, int line) {
    qFatal("%s:%d: precondition failed: %s", file, line, condition);
}

}  // namespace platform
