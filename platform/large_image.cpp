#include "platform/large_image.h"

#include <cstdlib>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace platform {

QImage NewLargeImage(int width, int height, QImage::Format format) {
#ifdef __linux__
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    constexpr int kLineAlignment = 4;  // QImage's rows start on 32-bit boundaries
    const int bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    if (width > 0 && height > 0 && bitsPerPixel > 0) {
        const qsizetype bytesPerLine = (qsizetype(width) * bitsPerPixel + 8 * kLineAlignment - 1) /
                                       (8 * kLineAlignment) * kLineAlignment;
        const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
        void* data = nullptr;
        if (bytes >= kHugePage && posix_memalign(&data, kHugePage, bytes) == 0) {
            // Only whole huge pages can be backed by one; the tail keeps ordinary pages. A hint:
            // refused, it costs only time.
            madvise(data, bytes / kHugePage * kHugePage, MADV_HUGEPAGE);
            return QImage(
                static_cast<uchar*>(data), width, height, bytesPerLine, format,
                [](void* pixels) { std::free(pixels); }, data);
        }
    }
#endif
    return QImage(width, height, format);
}

}  // namespace platform
