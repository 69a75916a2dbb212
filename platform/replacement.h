#pragma once

#include <sys/types.h>

#include <QString>
#include <QStringList>
#include <string_view>
#include <vector>

struct stat;

namespace platform {

class Prompts;

/// The record a replacement of several files keeps in their folder while it runs: it names the new
/// files and the kept old ones, so that a later job can finish or undo the replacement.
inline constexpr char kReplacementRecordFile[] = ".glyphkiln-rosterpen.journal";

/// Whether a file name is one our writes give their unfinished files (see `NewFile`).
bool IsTemporaryName(const QString& fileName);

/// A file written under a temporary name of ours beside the file it is to replace, and given that
/// file's name only once it is whole and on the disk. While it is being written it holds a kernel
/// lock, so that a later job can tell it from one a killed job left. Removed unless `Replace` ran.
class NewFile {
public:
    /// Creates the temporary file beside `target` as a new file, never through a link; throws
    /// `Cannot create file "<shownAs>". <reason>` (`shownAs` is the target unless given).
    explicit NewFile(const QString& target, const QString& shownAs = {});
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    /// Gives it the permission bits and, where the process may, the owner and group of `from`.
    void TakeOwnerAndMode(const struct stat& from);
    /// Appends the bytes.
    void Write(std::string_view bytes);
    /// Appends the whole content of a file, block by block; a read error names `source`.
    void CopyFrom(const QString& source);
    /// Starts putting the content written so far on the disk and returns at once, so that the
    /// disk takes several files at a time; Finish still waits for it.
    void StartWriteBack();
    /// Puts the content on the disk and closes the file.
    void Finish();
    /// Gives the finished file the target's name, replacing what stands there; then, unless the
    /// caller does it once for several, writes the folder's entries to the disk.
    void Replace(bool syncFolder = true);
    /// Gives the finished file the target's name only where nothing stands there; returns 0 or the
    /// system's error number (EEXIST when something does).
    int NameExclusively();
    /// Leaves the finished file under its temporary name, for a record to name.
    void Keep();
    /// Removes the file and throws `Cannot create file "<shownAs>". <reason>`.
    [[noreturn]] void Abandon(const QString& reason);

    QString Target() const { return target_; }
    QString FileName() const;  // the temporary name, without the folder
    ino_t Inode() const { return inode_; }

private:
    [[noreturn]] void Fail(int err);
    void Close();

    QString target_;
    QString shownAs_;
    QString path_;
    int fd_ = -1;
    ino_t inode_ = 0;
    bool placed_ = false;
};

/// Keeps the file at `target` under a temporary name of ours beside it (a hard link, else a copy
/// with its owner and mode), for a replacement to put back; returns that name, empty when nothing
/// stands at `target`. Throws `Cannot create file "<shownAs>". <reason>`.
QString KeepOldFile(const QString& target, const QString& shownAs);

/// Writes the folder's entries to the disk, so that a rename or removal in it survives a power
/// cut. Where the file system cannot, nothing more can be done, and nothing is said.
void SyncFolder(const QString& folder);

/// One file of a replacement of several: its name, the new file's temporary name and identity, and
/// the temporary name of the kept old file (empty when there was none).
struct RecordEntry {
    QString target;
    QString newName;
    ino_t newInode = 0;
    QString oldName;
};

/// The replacement record of one folder while a replacement of several files in it runs.
class ReplacementRecord {
public:
    /// Writes the record whole and on the disk before anything is replaced; throws `Cannot create
    /// file "<record>". <reason>` (also when a record stands there already).
    ReplacementRecord(QString folder, std::vector<RecordEntry> entries);
    /// Without `Close`, the record stays for the next job to act on.
    ~ReplacementRecord() = default;
    /// Puts back every old file a replacement already replaced and removes the new ones.
    void RollBack();
    /// Removes the record and the kept old files: the replacement is over.
    void Close();

private:
    QString folder_;
    std::vector<RecordEntry> entries_;
};

/// Finishes or undoes what a killed job left in the folder, holding the folder's lock (skipped
/// while another job holds it): a replacement record is finished when every new file it names is
/// there, else undone; every temporary file of ours no live job writes is removed. Returns the line
/// that says what was done, empty when nothing was. A record that a job of ours cannot have left
/// (a link, another user's file, names outside the folder, other content) is never acted on: throws
/// an Error that names it and why.
QString RecoverFolder(const QString& folder);

/// Recovers each folder (see `RecoverFolder`) and shows each line through the prompts.
void RecoverFolders(const QStringList& folders, Prompts& prompts);

}  // namespace platform
