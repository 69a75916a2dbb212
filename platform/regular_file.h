#pragma once

#include <QString>
#include <cstdint>

namespace platform {

/// Throws `Cannot open file "<full path>". <reason>` unless the path names a regular file (a link
/// to one is fine) of at most `maxBytes` bytes. Looks with stat(), never opens, so a FIFO cannot
/// block; a path with nothing there passes, for the opening to report in its own words.
void CheckRegularFile(const QString& path, std::int64_t maxBytes);

/// The same check of what an open descriptor of the path shows (`fstat`): the reader that checks
/// what it opened, not the name again, cannot be handed a FIFO between the look and the read.
void CheckRegularMode(const QString& path, unsigned mode, std::int64_t size, std::int64_t maxBytes);

/// What stands at a path that is not a regular file, in the user's words ("a FIFO (named pipe)").
QString KindOfFileName(unsigned mode);

}  // namespace platform
