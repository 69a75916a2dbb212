#pragma once

#include <QString>
#include <cstdint>

namespace platform {

/// Keeps a pristine copy of a file of at most `maxBytes` bytes beside it (its name with ".bak"
/// appended) unless a regular file stands there already. The backup path is looked at without
/// following links: anything else there (a symbolic link, dangling or not, a folder, a FIFO) throws
/// `Cannot create file "<backup path>". <what stands there>` before anything is written; a new copy
/// appears whole under that name or not at all, and never through a link. The copy gets the
/// original's permission bits and, where the process may, its owner and group. With
/// `BackupLength::SameAsFile` (a file whose length no job changes) a backup of another length than
/// the file's is refused, naming both lengths, since it cannot be the pristine copy.
enum class BackupLength { Any, SameAsFile };
void KeepPristineCopy(const QString& path, std::int64_t maxBytes,
                      BackupLength length = BackupLength::Any);

}  // namespace platform
