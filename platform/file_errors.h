#pragma once

#include <QString>

namespace platform {

/// The system's words for an error number (`strerror`).
QString SystemReason(int err);

/// `Cannot open file "<full path>". <reason>`: a file that cannot be read.
QString CannotOpenText(const QString& path, const QString& reason);

/// Throws an Error of `CannotOpenText`.
[[noreturn]] void ThrowCannotOpen(const QString& path, const QString& reason);

/// Throws `Cannot create file "<full path>". <reason>`: a file that cannot be written.
[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason);

}  // namespace platform
