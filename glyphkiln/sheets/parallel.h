#pragma once

#include <cstddef>
#include <functional>

namespace glyphkiln {

/// How many threads `items` pieces of work are worth: one per `itemsPerThread` started pieces, at
/// least one, at most one per core.
int ThreadsFor(std::size_t items, std::size_t itemsPerThread);

/// Runs `share` on this thread and at once on up to `threads` - 1 helper threads, and returns when
/// every run has returned and the helpers have ended. Each run takes pieces from a common list
/// until none is left, so a helper that cannot start at once is left out rather than waited for.
void RunShares(int threads, const std::function<void()>& share);

}  // namespace glyphkiln
