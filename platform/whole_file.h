#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// The whole content of a regular file of at most `maxBytes` bytes; throws `Cannot open file "<full
/// path>". <reason>` when it cannot be read, is no regular file or is larger (see
/// `CheckRegularFile`).
std::string ReadWholeFile(const QString& path, std::int64_t maxBytes);

/// Replaces (or creates) a file with exactly these bytes. The new content appears whole or not at
/// all: on any failure the old file is left as it was and `Cannot create file "<full path>".
/// <reason>` is thrown. An existing file without any write permission is refused, even for root.
/// A replaced file keeps its permission bits and, where the process may, its owner and group.
/// A symbolic link is written through, and stays, only as `WriteTarget` allows.
void WriteWholeFile(const QString& path, std::string_view bytes);

/// One file's new content, for WriteWholeFiles.
struct FileContent {
    QString path;
    std::string_view bytes;
};

/// Replaces (or creates) files that belong together, as WriteWholeFile does each: all are written
/// beside their old ones first and replace them only when every one is written; when a replacement
/// fails, the ones made before it are put back. On any failure every file is as it was and
/// `Cannot create file "<the failing file>". <reason>` is thrown.
void WriteWholeFiles(std::span<const FileContent> files);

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

/// The path as the user should read it in a message: absolute, with the system's separators.
QString FullPath(const QString& path);

/// Throws the `Cannot create file "<full path>". <reason>` text that `WriteWholeFile` would give
/// when it is clear before writing that the file cannot be replaced or created: a folder there, a
/// file without write permission, a missing or unwritable folder; and the refusal of a link that
/// `WriteTarget` gives.
void CheckReplaceable(const QString& path);

}  // namespace platform
