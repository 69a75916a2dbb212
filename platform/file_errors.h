#pragma once

#include <QString>

#include "platform/error.h"

namespace platform {

/// The system's words for an error number (`strerror`).
QString SystemReason(int err);

/// `Cannot open file "<full path>". <reason>`: a file that cannot be read.
QString CannotOpenText(const QString& path, const QString& reason);

/// Throws an Error of `CannotOpenText`.
[[noreturn]] void ThrowCannotOpen(const QString& path, const QString& reason,
                                  ErrorKind kind = ErrorKind::Other);

/// Throws `Cannot create file "<full path>". <reason>`: a file that cannot be written.
[[noreturn]] void ThrowCannotCreate(const QString& path, const QString& reason,
                                    ErrorKind kind = ErrorKind::Other);

/// `Cannot create file "<full path>". <reason>` for a system error number, of its kind.
[[noreturn]] void ThrowCannotCreate(const QString& path, int err);

/// Throws an Error saying that a folder's name is not UTF-8 text and how to rename it, when the
/// folder cannot be found because its name held bytes that are not UTF-8 (a folder unpacked from
/// a Windows archive keeps GBK bytes in its name).
void CheckFolderNameIsText(const QString& folder);

}  // namespace platform
