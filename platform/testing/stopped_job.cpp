/*
 * Builds the leftovers of a stopped job directly, without running a session. The temporary files
 * come first, then the record that names them with digests of their bytes, and last the renames
 * already done, so the record describes files that were complete before any rename.
 */
#include "platform/testing/stopped_job.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/session/job_record.h"
#include "platform/testing/fixture_files.h"

namespace platform::testing {

void PlantStoppedJob(const QString& folder,
                     const std::vector<std::pair<QString, std::string>>& newContents,
                     std::size_t renamed) {
    const QDir dir(folder);
    struct stat st {};
    ::stat(QFile::encodeName(folder).constData(), &st);
    JobRecord record;
    record.job = "plantedjob";
    record.folders.push_back({dir.canonicalPath(), st.st_dev, st.st_ino});
    int n = 0;
    for (const auto& [name, content] : newContents) {
        RecordReplacement file;
        file.name = name;
        // The second entry, "b.bin", has n = 1 and becomes the prefix followed by "AAAAA1.b.bin";
        // its old content gets "BBBBB1.b.bin".
        file.newName =
            QStringLiteral("%1AAAAA%2.%3").arg(QLatin1String(kTemporaryPrefix)).arg(n).arg(name);
        file.newDigest = ContentDigest(content);
        WriteFixture(dir.filePath(file.newName), content);
        if (QFile::exists(dir.filePath(name))) {
            file.oldName = QStringLiteral("%1BBBBB%2.%3")
                               .arg(QLatin1String(kTemporaryPrefix))
                               .arg(n)
                               .arg(name);
            const std::string old = ReadFixture(dir.filePath(name));
            file.oldDigest = ContentDigest(old);
            WriteFixture(dir.filePath(file.oldName), old);
        }
        record.replacements.push_back(file);
        ++n;
    }
    WriteFixture(dir.filePath(QLatin1String(kJobRecordFile)), JobRecordText(record).toStdString());
    // QFile::rename() does not overwrite, so an existing target is removed and the rename tried
    // again. A `renamed` beyond the list stops at its end.
    for (std::size_t i = 0; i < renamed && i < record.replacements.size(); ++i)
        QFile::rename(dir.filePath(record.replacements[i].newName),
                      dir.filePath(record.replacements[i].name)) ||
            (QFile::remove(dir.filePath(record.replacements[i].name)) &&
             QFile::rename(dir.filePath(record.replacements[i].newName),
                           dir.filePath(record.replacements[i].name)));
}

}  // namespace platform::testing
