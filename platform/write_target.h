#pragma once

#include <QString>

namespace platform {

/// The file a write to `path` reaches: the path itself where no symbolic link stands there, else
/// the regular file its links lead to, link by link. A link is written through only when it leads
/// to a regular file and every link on the way belongs to the user who owns that file; anything
/// else (a device, a FIFO, a folder, a missing target, a link planted by another user) throws an
/// Error naming the link, where it leads and why, so a job calls this before its first write.
QString WriteTarget(const QString& path);

}  // namespace platform
