#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

/// One file's new content, named by its path, for a dry run or a job of its own.
struct FileContent {
    QString path;
    std::string_view bytes;
};

/// A file a job would write, for a dry run: how many bytes, and what stands there now.
struct PlannedWrite {
    enum class Now { Missing, Different, Same };
    QString path;  // full path
    std::int64_t bytes = 0;
    Now now = Now::Missing;
};

/// Makes the checks a folder session makes before its first write (links by the link rule,
/// folders, permissions), takes no lock, and compares each file's new bytes with the file there;
/// writes nothing.
std::vector<PlannedWrite> PlanWholeFiles(std::span<const FileContent> files);

/// A line a dry run prints for a planned file: its path, its length and what it would replace.
QString PlannedWriteText(const PlannedWrite& write);

}  // namespace platform
