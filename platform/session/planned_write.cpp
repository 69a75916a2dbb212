/*
 * Works out what a job would write without writing it, and words the result for a dry run.
 * PlanWholeFiles resolves each path through a folder session, runs the session's own write check
 * and compares the new bytes with the file there; PlannedWriteText turns one such result into a
 * line. A check that throws ends the whole plan, so no partial list is returned.
 */
#include "platform/session/planned_write.h"

#include <QFileInfo>

#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/session/folder_session.h"

namespace platform {

std::vector<PlannedWrite> PlanWholeFiles(std::span<const FileContent> files) {
    std::vector<PlannedWrite> planned;
    for (const FileContent& file : files) {
        // A session that is never begun: nothing is locked, recovered or written.
        FolderSession session;
        const QFileInfo info(file.path);
        const PlaceId place =
            session.Output(session.Open(info.path(), FolderUse::Read), info.fileName(), {});
        session.CheckWritable(place);
        PlannedWrite write{FullPath(file.path), std::int64_t(file.bytes.size()),
                           PlannedWrite::Now::Missing};
        // When nothing stands there, `now` keeps the Missing it was given above.
        if (session.Exists(place)) {
            // The size is compared first, so a file of another length counts as Different without
            // being read.
            write.now = session.SizeOf(place) == write.bytes &&
                                session.ReadOutput(place, write.bytes) == file.bytes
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
        // Leaves the switch for the return below it, which also gives the function a result after
        // the last case.
        case PlannedWrite::Now::Same:
            break;
    }
    return PlatformTexts::tr("Would write \"%1\" (%2 bytes), the same bytes as now.")
        .arg(write.path)
        .arg(write.bytes);
}

}  // namespace platform
