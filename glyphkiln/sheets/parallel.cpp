#include "glyphkiln/sheets/parallel.h"

#include <QThread>
#include <QThreadPool>
#include <algorithm>

namespace glyphkiln {

int ThreadsFor(std::size_t items, std::size_t itemsPerThread) {
    const std::size_t worth = items / std::max<std::size_t>(itemsPerThread, 1);
    return int(
        std::clamp<std::size_t>(worth, 1, std::size_t(std::max(1, QThread::idealThreadCount()))));
}

void RunShares(int threads, const std::function<void()>& share) {
    // One share runs here: this thread's fonts stay ready for the next small run.
    if (threads <= 1) {
        share();
        return;
    }
    // A pool of this run's own, whose threads end with it: what a helper kept for itself (Qt's
    // fonts of that thread, with their glyph caches and their own mapping of each font file) is
    // freed before the caller goes on, rather than kept by an idle thread of the global pool. This
    // thread only waits, so it keeps none of that either: the font pages a large run touched leave
    // the process's memory before the sheets take theirs.
    QThreadPool helpers;
    helpers.setMaxThreadCount(threads);
    bool started = false;
    for (int helper = 0; helper < threads; ++helper) started = helpers.tryStart(share) || started;
    if (!started) share();
    helpers.waitForDone();
}

}  // namespace glyphkiln
