#pragma once

#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

/// Leaves in `folder` what a job killed among its renames leaves: each file's new content under a
/// temporary name, the old one kept, the job's record naming them, and the first `renamed` files
/// already given their names.
void PlantStoppedJob(const QString& folder,
                     const std::vector<std::pair<QString, std::string>>& newContents,
                     std::size_t renamed);

}  // namespace platform::testing
