#pragma once

#include <QString>

namespace platform {

/// The path as the user should read it in a message: absolute, with the system's separators.
QString FullPath(const QString& path);

}  // namespace platform
