#pragma once

#include <QString>
#include <cstdint>

namespace glyphkiln {

/// Refuses a game file shorter than `needed` bytes before anything is written to it: the patches
/// write at fixed offsets of one edition of the file, and past its end they would only extend it.
/// `refusal` is the error text, with %1 the file's full path, %2 its length and %3 `needed`.
void RequireGameFileLength(std::int64_t size, const QString& path, std::int64_t needed,
                           const QString& refusal);

}  // namespace glyphkiln
