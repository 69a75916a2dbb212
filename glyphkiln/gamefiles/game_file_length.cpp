/*
 * Compares a length the caller already has and throws the caller's refusal, filled in.
 */
#include "glyphkiln/gamefiles/game_file_length.h"

#include "platform/error.h"
#include "platform/full_path.h"

namespace glyphkiln {

void RequireGameFileLength(std::int64_t size, const QString& path, std::int64_t needed,
                           const QString& refusal) {
    // Equality passes: needing 100, 100 returns and 99 throws.
    if (size < needed)
        throw platform::Error(refusal.arg(platform::FullPath(path)).arg(size).arg(needed));
}

}  // namespace glyphkiln
