#pragma once

#include <QString>
#include <span>
#include <string_view>

namespace platform {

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

}  // namespace platform
