#pragma once

#include <cstddef>
#include <functional>

namespace glyphkiln {

/// How many threads `items` pieces of work are worth: one per `itemsPerThread` started pieces, at
/// least one, at most one per core.
int ThreadsFor(std::size_t items, std::size_t itemsPerThread);

/// Runs `share` once on this thread when `threads` is 1, else on up to `threads` helper threads at
/// once (on this thread when none can start), and returns when every run has returned and the
/// helpers have ended. Each run takes pieces from a common list until none is left, so a helper
/// that cannot start at once is left out rather than waited for.
void RunShares(int threads, const std::function<void()>& share);

}  // namespace glyphkiln
