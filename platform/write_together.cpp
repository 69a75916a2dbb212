#include "platform/write_together.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/error.h"
#include "platform/replaceable.h"
#include "platform/replacement.h"
#include "platform/write_target.h"

namespace platform {

void WriteWholeFiles(std::span<const FileContent> files) {
    // Where each write lands, every link checked before the first write; the file a link leads to
    // is replaced, so the link stays.
    std::vector<QString> targets;
    for (const FileContent& file : files) targets.push_back(WriteTarget(file.path));
    // Every new content is written whole and put on the disk before any old file is replaced.
    std::vector<std::unique_ptr<NewFile>> written;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileContent& file = files[i];
        const QString& target = targets[i];
        CheckWritable(file.path, target);
        struct stat old {};
        const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;
        auto& newFile = *written.emplace_back(std::make_unique<NewFile>(target, file.path));
        if (replacing) newFile.TakeOwnerAndMode(old);
        newFile.Write(file.bytes);
        newFile.StartWriteBack();
    }
    // Waited for once all are on their way: the disk writes them together.
    for (const auto& newFile : written) newFile->Finish();
    // A record names the files of one folder; a lone file needs none, as a rename is whole.
    const QString folder = QFileInfo(written[0]->Target()).absolutePath();
    const bool oneFolder = std::all_of(written.begin(), written.end(), [&](const auto& newFile) {
        return QFileInfo(newFile->Target()).absolutePath() == folder;
    });
    if (written.size() == 1 || !oneFolder) {
        for (const auto& newFile : written) newFile->Replace();
        return;
    }
    // Files that change together are replaced under a record naming the new files and the kept
    // old ones, so that a job killed among the renames is finished or undone by the next one.
    // A record a killed writer left is dealt with first (the new files, locked, are kept).
    RecoverFolder(folder);
    std::vector<RecordEntry> entries;
    std::optional<ReplacementRecord> record;
    try {
        for (std::size_t i = 0; i < written.size(); ++i)
            entries.push_back({QFileInfo(written[i]->Target()).fileName(), written[i]->FileName(),
                               written[i]->Inode(),
                               KeepOldFile(written[i]->Target(), files[i].path)});
        record.emplace(folder, entries);
    } catch (...) {
        for (const RecordEntry& entry : entries)
            if (!entry.oldName.isEmpty()) QFile::remove(QDir(folder).filePath(entry.oldName));
        throw;
    }
    // The record covers any order of the renames: the folder is written to the disk once after
    // them.
    for (const auto& newFile : written) {
        try {
            newFile->Replace(false);
        } catch (const Error&) {
            record->RollBack();
            throw;
        }
    }
    SyncFolder(folder);
    record->Close();
}

}  // namespace platform
