#include "glyphkiln/sheets/parallel.h"

#include <QSemaphore>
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
    QSemaphore helpersDone;
    int helpers = 0;
    for (int helper = 1; helper < threads; ++helper)
        helpers += QThreadPool::globalInstance()->tryStart([&] {
            share();
            helpersDone.release();
        });
    share();
    helpersDone.acquire(helpers);
}

}  // namespace glyphkiln
