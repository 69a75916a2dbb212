#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/write_together.h"

namespace platform {

/// A file a job would write, for a dry run: how many bytes, and what stands there now.
struct PlannedWrite {
    enum class Now { Missing, Different, Same };
    QString path;  // full path
    std::int64_t bytes = 0;
    Now now = Now::Missing;
};

/// Makes the checks a whole-file write makes before its first write (links, folders, permissions:
/// `CheckReplaceable`) and compares each file's new bytes with the file there; writes nothing.
std::vector<PlannedWrite> PlanWholeFiles(std::span<const FileContent> files);

/// A line a dry run prints for a planned file: its path, its length and what it would replace.
QString PlannedWriteText(const PlannedWrite& write);

}  // namespace platform
