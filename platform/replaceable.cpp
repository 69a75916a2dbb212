/*
 * Predicts from file and folder metadata whether a replacement would fail, and throws the matching
 * system error without writing.
 */
#include "platform/replaceable.h"

#include <QFileInfo>
#include <cerrno>

#include "platform/file_errors.h"
#include "platform/write_target.h"

namespace platform {

namespace {

constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

}  // namespace

void CheckWritable(const QString& path, const QString& target) {
    const QFileInfo info(target);
    if (info.isDir()) ThrowCannotCreate(path, SystemReason(EISDIR));
    // Both tests count: root finds a file of mode 0444 writable, and another user's 0644 file has
    // a write bit. A missing target passes.
    if (info.exists() && (!(info.permissions() & kAnyWrite) || !info.isWritable()))
        ThrowCannotCreate(path, SystemReason(EACCES));
}

void CheckReplaceable(const QString& path) {
    // Called only for the error it throws on a refused link.
    WriteTarget(path);
    CheckWritable(path, path);
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir()) ThrowCannotCreate(path, SystemReason(ENOENT));
    // The new file is made beside the old one.
    if (!folder.isWritable()) ThrowCannotCreate(path, SystemReason(EACCES));
}

}  // namespace platform
