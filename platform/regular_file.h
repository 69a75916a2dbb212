#pragma once

#include <QString>
#include <cstdint>

namespace platform {

/// Throws `Cannot open file "<full path>". <reason>` unless the path names a regular file (a link
/// to one is fine) of at most `maxBytes` bytes. Looks with stat(), never opens, so a FIFO cannot
/// block; a path with nothing there passes, for the opening to report in its own words.
void CheckRegularFile(const QString& path, std::int64_t maxBytes);

/// What stands at a path that is not a regular file, in the user's words ("a FIFO (named pipe)").
QString KindOfFileName(unsigned mode);

}  // namespace platform
