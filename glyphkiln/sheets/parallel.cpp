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
    if (threads <= 1) {
        share();
        return;
    }
    // A pool of this run's own, whose threads end with it: what a helper kept for itself (Qt's
    // fonts of that thread, with their glyph caches and their own mapping of each font file) is
    // freed before the caller goes on, rather than kept by an idle thread of the global pool. This
    // thread takes a share too, rather than waking a helper and waiting: a thread more costs more
    // than it brings on a machine of few cores.
    QThreadPool helpers;
    helpers.setMaxThreadCount(threads - 1);
    for (int helper = 1; helper < threads; ++helper) helpers.tryStart(share);
    share();
    helpers.waitForDone();
}

}  // namespace glyphkiln
