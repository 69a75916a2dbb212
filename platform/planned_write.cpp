/*
 * Works out what writing a set of whole files would change, without writing them, and words each
 * result for the user. PlanWholeFiles compares the bytes of each file with what is on disk now and
 * gives one entry per file, in the order given. PlannedWriteText then turns an entry into a
 * sentence.
 */
#include "platform/planned_write.h"

#include <QFileInfo>

#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/replaceable.h"
#include "platform/whole_file.h"

namespace platform {

std::vector<PlannedWrite> PlanWholeFiles(std::span<const FileContent> files) {
    std::vector<PlannedWrite> planned;
    for (const FileContent& file : files) {
        CheckReplaceable(file.path);
        PlannedWrite write{FullPath(file.path), std::int64_t(file.bytes.size()),
                           PlannedWrite::Now::Missing};
        const QFileInfo info(file.path);
        if (info.exists()) {
            // The sizes are compared first, so a file of 10 bytes planned as 12 is Different
            // without being read.
            write.now =
                info.size() == write.bytes && ReadWholeFile(file.path, write.bytes) == file.bytes
                    ? PlannedWrite::Now::Same
                    : PlannedWrite::Now::Different;
        }
        planned.push_back(write);
    }
    return planned;
}

QString PlannedWriteText(const PlannedWrite& write) {
    switch (write.now) {
        case PlannedWrite::Now::Missing:
            return PlatformTexts::tr("Would write \"%1\" (%2 bytes), a new file.")
                .arg(write.path)
                .arg(write.bytes);
        case PlannedWrite::Now::Different:
            return PlatformTexts::tr("Would write \"%1\" (%2 bytes), replacing different bytes.")
                .arg(write.path)
                .arg(write.bytes);
        // Leaves the switch for the return below it, which words this case.
        case PlannedWrite::Now::Same:
            break;
    }
    return PlatformTexts::tr("Would write \"%1\" (%2 bytes), the same bytes as now.")
        .arg(write.path)
        .arg(write.bytes);
}

}  // namespace platform
