#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The record a job keeps while it changes files: one file per folder it changes, all of the same
/// job and each naming every folder, so that the next job in any of them finishes or undoes the
/// whole job. Files are known by their content's digest, not by inode, so a copied or restored
/// folder recovers too.
inline constexpr char kJobRecordFile[] = ".glyphkiln-rosterpen.journal";

/// Every temporary name of ours starts with this.
inline constexpr char kTemporaryPrefix[] = ".glyphkiln-rosterpen-tmp.";

/// Whether a file name is one the session gives its unfinished files and kept old copies.
bool IsTemporaryName(const QString& fileName);

/// Bytes changed in place: at `offset`, `oldBytes` became `newBytes` (of the same length).
struct BytePatch {
    std::int64_t offset = 0;
    std::string oldBytes;
    std::string newBytes;
};

/// A folder a record names: where it was and which folder it was.
struct RecordFolder {
    QString path;  // absolute, without links
    dev_t device = 0;
    ino_t inode = 0;
};

/// A file replaced whole: the new content waits under `newName` until it takes `name`; the old one
/// is kept under `oldName` (empty when there was none) until the job is over.
struct RecordReplacement {
    int folder = 0;
    QString name;
    QString newName;       // empty for a removal: the file goes, its old copy kept
    QByteArray newDigest;  // empty for a removal
    QString oldName;
    QByteArray oldDigest;  // empty when there was no old file
};

/// A file patched in place: its whole content's digest before and after.
struct RecordPatch {
    int folder = 0;
    QString name;
    QByteArray oldDigest;
    QByteArray newDigest;
    std::vector<BytePatch> bytes;
};

struct JobRecord {
    QByteArray job;  // the job's random name, the same in each of its folders
    int here = 0;    // which of the folders holds this copy
    std::vector<RecordFolder> folders;
    std::vector<RecordReplacement> replacements;
    std::vector<RecordPatch> patches;
};

/// The record's text.
QByteArray JobRecordText(const JobRecord& record);

/// The record a text holds, or nothing when it is not one this program writes (another format,
/// names outside their folder, a name that is not a temporary of ours where one belongs, numbers
/// out of range).
std::optional<JobRecord> ParseJobRecord(const QByteArray& text);

/// The largest record a job of ours writes is far smaller.
inline constexpr qint64 kMostRecordBytes = 64 * 1024;

/// The digest that names a content in a record.
QByteArray ContentDigest(std::string_view bytes);

}  // namespace platform
