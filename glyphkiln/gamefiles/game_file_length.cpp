/*
 * Measures an already open game file and throws the caller's own refusal text when the file is too
 * short.
 */
#include "glyphkiln/gamefiles/game_file_length.h"

#include "platform/byte_file.h"
#include "platform/error.h"
#include "platform/full_path.h"

namespace glyphkiln {

void RequireGameFileLength(const platform::ByteFile& file, const QString& path, std::int64_t needed,
                           const QString& refusal) {
    const std::int64_t size = file.Size();
    // Exactly `needed` bytes pass; one byte fewer throws.
    if (size < needed)
        throw platform::Error(refusal.arg(platform::FullPath(path)).arg(size).arg(needed));
}

}  // namespace glyphkiln
