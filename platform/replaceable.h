#pragma once

#include <QString>

namespace platform {

/// Throws the `Cannot create file "<full path>". <reason>` text that `WriteWholeFile` would give
/// when it is clear before writing that the file cannot be replaced or created: a folder there, a
/// file without write permission, a missing or unwritable folder; and the refusal of a link that
/// `WriteTarget` gives.
void CheckReplaceable(const QString& path);

/// The checks before `target`, where a write to `path` lands, is written: no folder, and no file
/// the user made read-only, which a rename would replace even for root. The error names `path`.
void CheckWritable(const QString& path, const QString& target);

}  // namespace platform
