/*
 * Words the errors for files that cannot be opened or created, naming each by its full path.
 */
#include "platform/file_errors.h"

#include <cstring>

#include "platform/error.h"
#include "platform/full_path.h"

namespace platform {

QString SystemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString CannotOpenText(const QString& path, const QString& reason) {
    // Both texts go in with one `arg` call, so a "%2" inside the path is left alone.
    return QStringLiteral("Cannot open file \"%1\". %2").arg(FullPath(path), reason);
}

void ThrowCannotOpen(const QString& path, const QString& reason) {
    throw Error(CannotOpenText(path, reason));
}

void ThrowCannotCreate(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("Cannot create file \"%1\". %2").arg(FullPath(path), reason));
}

}  // namespace platform
