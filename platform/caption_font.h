#pragma once

#include <QFont>

namespace platform {

/// The face of both windows' captions, "MS Sans Serif", at a pixel height. Where it is not
/// installed the system's sans face stands in, and Chinese characters come from a face that has
/// them.
QFont CaptionFont(int pixelHeight, bool bold = false);

}  // namespace platform
