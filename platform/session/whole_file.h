#pragma once

#include <QString>
#include <cstdint>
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
/// A lone file's job of its own: its folder is opened as a picture's (neither locked nor
/// recovered), and a symbolic link is written through only as `FolderSession::Output` allows.
void WriteWholeFile(const QString& path, std::string_view bytes);

}  // namespace platform
