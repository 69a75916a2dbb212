#pragma once

#include <QString>
#include <span>
#include <string>
#include <string_view>

namespace platform {

/// The whole content of a file; throws `Cannot open file "<full path>". <reason>` when it cannot be
/// read.
std::string ReadWholeFile(const QString& path);

/// Replaces (or creates) a file with exactly these bytes. The new content appears whole or not at
/// all: on any failure the old file is left as it was and `Cannot create file "<full path>".
/// <reason>` is thrown. An existing file without any write permission is refused, even for root.
/// A replaced file keeps its permission bits and, where the process may, its owner and group.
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

/// Keeps a pristine copy of a file beside it (its name with ".bak" appended) unless one exists
/// already; throws `Cannot create file "<backup path>". <reason>` when the copy cannot be made,
/// also when a folder stands where the copy would go. The copy gets the original's permission
/// bits and, where the process may, its owner and group.
void KeepPristineCopy(const QString& path);

/// The path as the user should read it in a message: absolute, with the system's separators.
QString FullPath(const QString& path);

}  // namespace platform
