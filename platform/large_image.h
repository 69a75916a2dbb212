#pragma once

#include <QImage>

namespace platform {

/// A new image whose pixels are still to be set. Where the system offers huge pages, an image of
/// megabytes is backed by them, so that its first filling costs a few page faults instead of one
/// per 4 KiB page.
QImage NewLargeImage(int width, int height, QImage::Format format);

}  // namespace platform
