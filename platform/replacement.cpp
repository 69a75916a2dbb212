#include "platform/replacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <tuple>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/folder_lock.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"

namespace platform {

namespace {

// Every temporary name of ours: the prefix, six random letters or digits, a dot and the name of the
// file it stands in for, so that a stray one tells whose it was.
constexpr char kTemporaryPrefix[] = ".glyphkiln-rosterpen-tmp.";
constexpr int kRandomLetters = 6;
// The target's name in a temporary name is cut to keep the whole name within what file systems
// allow (255 bytes).
constexpr int kMostTargetNameBytes = 200;
constexpr int kNameAttempts = 16;

// The record's text: a fixed first line, a line per file, a last line; names are percent-encoded,
// so no blank or line break of a name can split a line.
constexpr char kRecordHeader[] = "glyphkiln-rosterpen replacement record 1";
constexpr char kRecordFileWord[] = "file";
constexpr char kRecordEnd[] = "end";
// What a job of ours writes for the few files it replaces together is far less.
constexpr qint64 kMostRecordBytes = 64 * 1024;

constexpr qint64 kCopyBlockBytes = 1 << 20;

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

QString RandomLetters() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString letters;
    for (int i = 0; i < kRandomLetters; ++i)
        letters +=
            QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return letters;
}

// The name of the file a temporary name stands in for (perhaps cut short).
QString TargetOfTemporary(const QString& fileName) {
    return fileName.mid(int(std::strlen(kTemporaryPrefix)) + kRandomLetters + 1);
}

struct stat LookedAt(const QString& path, bool& found) {
    struct stat st {};
    found = ::lstat(Encoded(path).constData(), &st) == 0;
    return st;
}

bool IsRegularFileWithInode(const QString& path, ino_t inode) {
    bool found = false;
    const struct stat st = LookedAt(path, found);
    return found && S_ISREG(st.st_mode) && st.st_ino == inode;
}

bool Exists(const QString& path) {
    bool found = false;
    LookedAt(path, found);
    return found;
}

// A name a record may give: one entry of its folder.
bool IsPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QString QuotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names) quoted << QStringLiteral("\"%1\"").arg(name);
    return quoted.join(QStringLiteral(", "));
}

QString TemporaryPathFor(const QString& target) {
    const QFileInfo info(target);
    QString targetName = info.fileName();
    while (Encoded(targetName).size() > kMostTargetNameBytes) targetName.chop(1);
    return info.absoluteDir().filePath(QLatin1String(kTemporaryPrefix) + RandomLetters() +
                                       QLatin1Char('.') + targetName);
}

}  // namespace

bool IsTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^%1[A-Za-z0-9]{%2}\\..+$")
            .arg(QRegularExpression::escape(QLatin1String(kTemporaryPrefix)))
            .arg(kRandomLetters),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(fileName).hasMatch();
}

NewFile::NewFile(const QString& target, const QString& shownAs)
    : target_(target), shownAs_(shownAs.isEmpty() ? target : shownAs) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        path_ = TemporaryPathFor(target);
        fd_ = ::open(Encoded(path_).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno != EEXIST) {
            placed_ = true;  // nothing was made to remove
            Fail(errno);
        }
    }
    if (fd_ < 0) {
        placed_ = true;
        Fail(EEXIST);
    }
    // Held until the file has its name: a later job removes only a temporary nobody holds.
    struct stat st {};
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd_, &st) != 0) Fail(errno);
    inode_ = st.st_ino;
}

NewFile::~NewFile() {
    Close();
    if (!placed_) ::unlink(Encoded(path_).constData());
}

QString NewFile::FileName() const { return QFileInfo(path_).fileName(); }

void NewFile::Fail(int err) { Abandon(SystemReason(err)); }

void NewFile::Abandon(const QString& reason) {
    Close();
    if (!placed_) ::unlink(Encoded(path_).constData());
    placed_ = true;
    ThrowCannotCreate(shownAs_, reason);
}

void NewFile::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void NewFile::Keep() {
    placed_ = true;
    Close();
}

void NewFile::TakeOwnerAndMode(const struct stat& from) {
    // An ordinary user cannot give a file away, perhaps not even to the group; that is no error.
    if (::fchown(fd_, from.st_uid, from.st_gid) != 0)
        std::ignore = ::fchown(fd_, uid_t(-1), from.st_gid);
    if (::fchmod(fd_, from.st_mode & 0777) != 0) Fail(errno);
}

void NewFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Fail(errno);
        if (n == 0) Fail(ENOSPC);
        bytes.remove_prefix(std::size_t(n));
    }
}

void NewFile::CopyFrom(const QString& source) {
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) Abandon(file.errorString());
    std::string block(std::size_t(kCopyBlockBytes), '\0');
    for (;;) {
        const qint64 n = file.read(block.data(), kCopyBlockBytes);
        if (n < 0) Abandon(file.errorString());
        if (n == 0) return;
        Write(std::string_view(block.data(), std::size_t(n)));
    }
}

void NewFile::StartWriteBack() {
    // Only a head start: whatever fails here, Finish's fsync reports.
    std::ignore = ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void NewFile::Finish() {
    if (::fsync(fd_) != 0) Fail(errno);
}

void NewFile::Replace(bool syncFolder) {
    if (::rename(Encoded(path_).constData(), Encoded(target_).constData()) != 0) Fail(errno);
    placed_ = true;
    Close();
    if (syncFolder) SyncFolder(QFileInfo(target_).absolutePath());
}

int NewFile::NameExclusively() {
    const QByteArray from = Encoded(path_);
    const QByteArray to = Encoded(target_);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return errno;
        // A file system without it: a hard link refuses an existing name too.
        if (::link(from.constData(), to.constData()) != 0) return errno;
        ::unlink(from.constData());
    }
    placed_ = true;
    Close();
    SyncFolder(QFileInfo(target_).absolutePath());
    return 0;
}

QString KeepOldFile(const QString& target, const QString& shownAs) {
    struct stat old {};
    if (::stat(Encoded(target).constData(), &old) != 0) return {};
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString kept = TemporaryPathFor(target);
        if (::link(Encoded(target).constData(), Encoded(kept).constData()) == 0)
            return QFileInfo(kept).fileName();
        if (errno != EEXIST) break;
    }
    // No hard link here (a file system without them, a file of another user): a copy.
    NewFile copy(target, shownAs);
    copy.TakeOwnerAndMode(old);
    copy.CopyFrom(target);
    copy.Finish();
    copy.Keep();
    return copy.FileName();
}

void SyncFolder(const QString& folder) {
    const int fd = ::open(Encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

namespace {

QByteArray RecordText(const std::vector<RecordEntry>& entries) {
    const auto name = [](const QString& fileName) { return Encoded(fileName).toPercentEncoding(); };
    QByteArray text = QByteArray(kRecordHeader) + '\n';
    for (const RecordEntry& entry : entries) {
        text += QByteArray(kRecordFileWord) + ' ' + name(entry.target) + ' ' + name(entry.newName) +
                ' ' + QByteArray::number(qulonglong(entry.newInode));
        if (!entry.oldName.isEmpty()) text += ' ' + name(entry.oldName);
        text += '\n';
    }
    return text + kRecordEnd + '\n';
}

// Whether every new file the record names is there: still under its temporary name, or already
// under the target's.
bool AllNewFilesThere(const QDir& folder, const std::vector<RecordEntry>& entries) {
    for (const RecordEntry& entry : entries) {
        if (!IsRegularFileWithInode(folder.filePath(entry.newName), entry.newInode) &&
            !IsRegularFileWithInode(folder.filePath(entry.target), entry.newInode))
            return false;
    }
    return true;
}

// Gives every new file still under its temporary name the target's name. Returns 0 or the first
// system error number.
int RollForward(const QDir& folder, const std::vector<RecordEntry>& entries) {
    for (const RecordEntry& entry : entries) {
        const QString from = folder.filePath(entry.newName);
        if (!IsRegularFileWithInode(from, entry.newInode)) continue;
        if (::rename(Encoded(from).constData(),
                     Encoded(folder.filePath(entry.target)).constData()) != 0)
            return errno;
    }
    SyncFolder(folder.path());
    return 0;
}

// Puts every kept old file back where the new one replaced it, removes a new file that had no old
// one and every new temporary file. Returns 0 or the first system error number.
int RollBackEntries(const QDir& folder, const std::vector<RecordEntry>& entries) {
    int first = 0;
    const auto note = [&first](bool done) {
        if (!done && first == 0) first = errno == 0 ? EIO : errno;
    };
    for (const RecordEntry& entry : entries) {
        const QByteArray target = Encoded(folder.filePath(entry.target));
        if (IsRegularFileWithInode(folder.filePath(entry.target), entry.newInode)) {
            if (!entry.oldName.isEmpty() && Exists(folder.filePath(entry.oldName)))
                note(::rename(Encoded(folder.filePath(entry.oldName)).constData(),
                              target.constData()) == 0);
            else
                note(::unlink(target.constData()) == 0);
        }
        const QByteArray newFile = Encoded(folder.filePath(entry.newName));
        if (Exists(folder.filePath(entry.newName))) note(::unlink(newFile.constData()) == 0);
    }
    SyncFolder(folder.path());
    return first;
}

// Removes the record, then the kept old files, which nothing needs once the record is gone. A
// record that a power cut brings back names new files already in place: it is finished again.
void DropRecord(const QDir& folder, const std::vector<RecordEntry>& entries) {
    ::unlink(Encoded(folder.filePath(QLatin1String(kReplacementRecordFile))).constData());
    for (const RecordEntry& entry : entries)
        if (!entry.oldName.isEmpty()) ::unlink(Encoded(folder.filePath(entry.oldName)).constData());
}

[[noreturn]] void RefuseRecord(const QString& record, const QString& why) {
    throw Error(PlatformTexts::tr("\"%1\" is not a record this program writes (%2), so it was not "
                                  "acted on. Look at it, and remove it if nothing of yours needs "
                                  "it")
                    .arg(FullPath(record), why));
}

// The record's entries, read only when it is what a job of ours leaves: a regular file of the user
// running the job or of the folder's owner, in our format, naming files of its folder alone.
std::vector<RecordEntry> ReadRecord(const QString& folder, const QString& record) {
    bool found = false;
    const struct stat st = LookedAt(record, found);
    if (S_ISLNK(st.st_mode))
        RefuseRecord(record, PlatformTexts::tr("it is a symbolic link to \"%1\"")
                                 .arg(QFileInfo(record).symLinkTarget()));
    if (!S_ISREG(st.st_mode))
        RefuseRecord(record, PlatformTexts::tr("it is %1").arg(KindOfFileName(st.st_mode)));
    struct stat folderStat {};
    ::stat(Encoded(folder).constData(), &folderStat);
    if (st.st_uid != ::geteuid() && st.st_uid != folderStat.st_uid)
        RefuseRecord(record, PlatformTexts::tr("it belongs to user %1, who is neither you nor the "
                                               "folder's owner")
                                 .arg(st.st_uid));
    const QString notOurs = PlatformTexts::tr("its content is not that of a record");
    if (st.st_size > kMostRecordBytes) RefuseRecord(record, notOurs);
    const int fd =
        ::open(Encoded(record).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) RefuseRecord(record, SystemReason(errno));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        RefuseRecord(record, file.errorString());
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino)
        RefuseRecord(record, notOurs);  // replaced since it was looked at
    const QList<QByteArray> lines = file.read(kMostRecordBytes + 1).split('\n');
    // The text ends with a line break, so the last piece is empty.
    if (lines.size() < 4 || lines.first() != kRecordHeader ||
        lines[lines.size() - 2] != kRecordEnd || !lines.last().isEmpty())
        RefuseRecord(record, notOurs);

    std::vector<RecordEntry> entries;
    QStringList seen;
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> words = lines[i].split(' ');
        if ((words.size() != 4 && words.size() != 5) || words[0] != kRecordFileWord)
            RefuseRecord(record, notOurs);
        const auto name = [](const QByteArray& word) {
            return QFile::decodeName(QByteArray::fromPercentEncoding(word));
        };
        RecordEntry entry;
        entry.target = name(words[1]);
        entry.newName = name(words[2]);
        bool number = false;
        entry.newInode = ino_t(words[3].toULongLong(&number));
        if (words.size() == 5) entry.oldName = name(words[4]);
        if (!number) RefuseRecord(record, notOurs);
        QStringList names{entry.target, entry.newName};
        if (!entry.oldName.isEmpty()) names << entry.oldName;
        for (const QString& n : names) {
            if (!IsPlainName(n) || seen.contains(n))
                RefuseRecord(record, PlatformTexts::tr("it names \"%1\", which is not a file of "
                                                       "this folder it may name")
                                         .arg(n));
            seen << n;
        }
        // Only temporary files of ours are moved, and only onto a file that is none of ours.
        if (IsTemporaryName(entry.target) || !IsTemporaryName(entry.newName) ||
            (!entry.oldName.isEmpty() && !IsTemporaryName(entry.oldName)) ||
            entry.target == QLatin1String(kReplacementRecordFile) ||
            entry.target == QLatin1String(kFolderLockFile))
            RefuseRecord(record, PlatformTexts::tr("it names \"%1\", which is not a file of "
                                                   "this folder it may name")
                                     .arg(entry.target));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Whether a temporary file is one a killed job left: no live job holds its lock.
bool IsLeftOver(const QString& path) {
    bool found = false;
    const struct stat st = LookedAt(path, found);
    if (!found || !S_ISREG(st.st_mode)) return false;
    const int fd =
        ::open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;  // not ours to look into
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

QStringList OurEntries(const QDir& folder) {
    QStringList ours;
    const QStringList all =
        folder.entryList({QStringLiteral(".glyphkiln-rosterpen*")},
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : all)
        if (name == QLatin1String(kReplacementRecordFile) || IsTemporaryName(name)) ours << name;
    return ours;
}

void AddOnce(QStringList& list, const QString& name) {
    if (!list.contains(name)) list << name;
}

}  // namespace

ReplacementRecord::ReplacementRecord(QString folder, std::vector<RecordEntry> entries)
    : folder_(std::move(folder)), entries_(std::move(entries)) {
    NewFile record(QDir(folder_).filePath(QLatin1String(kReplacementRecordFile)));
    record.Write(RecordText(entries_).toStdString());
    record.Finish();
    if (const int err = record.NameExclusively())
        ThrowCannotCreate(record.Target(), SystemReason(err));
}

void ReplacementRecord::RollBack() {
    // A failure here leaves the record, so the next job in the folder tries again.
    if (RollBackEntries(QDir(folder_), entries_) == 0) DropRecord(QDir(folder_), entries_);
}

void ReplacementRecord::Close() { DropRecord(QDir(folder_), entries_); }

QString RecoverFolder(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists() || OurEntries(dir).isEmpty()) return {};
    std::optional<FolderLock> lock;
    try {
        // What a live job in the folder writes is its own; the next job after it looks again.
        lock.emplace(folder, std::chrono::milliseconds::zero());
    } catch (const Error&) {
        return {};
    }
    QStringList completed;
    QStringList rolledBack;
    const QString record = dir.filePath(QLatin1String(kReplacementRecordFile));
    if (Exists(record)) {
        const std::vector<RecordEntry> entries = ReadRecord(dir.absolutePath(), record);
        const bool forward = AllNewFilesThere(dir, entries);
        const int err = forward ? RollForward(dir, entries) : RollBackEntries(dir, entries);
        if (err != 0) {
            const QString text = forward ? PlatformTexts::tr(
                                               "The replacement that \"%1\" records could not be "
                                               "finished: %2")
                                         : PlatformTexts::tr(
                                               "The replacement that \"%1\" records could not be "
                                               "undone: %2");
            throw Error(text.arg(FullPath(record), SystemReason(err)));
        }
        DropRecord(dir, entries);
        for (const RecordEntry& entry : entries)
            AddOnce(forward ? completed : rolledBack, entry.target);
    }
    bool removed = false;
    for (const QString& name : OurEntries(dir)) {
        if (!IsTemporaryName(name) || !IsLeftOver(dir.filePath(name))) continue;
        if (::unlink(Encoded(dir.filePath(name)).constData()) != 0) continue;
        removed = true;
        const QString target = TargetOfTemporary(name);
        if (target != QLatin1String(kReplacementRecordFile) && !completed.contains(target))
            AddOnce(rolledBack, target);
    }
    if (removed) SyncFolder(dir.path());

    QStringList said;
    if (!completed.isEmpty())
        said << PlatformTexts::tr(
                    "A stopped job's replacement in \"%1\" was finished: %2 replaced.")
                    .arg(FullPath(folder), QuotedList(completed));
    if (!rolledBack.isEmpty())
        said << PlatformTexts::tr(
                    "A stopped job's unfinished writes in \"%1\" were rolled back: %2 left as "
                    "they were.")
                    .arg(FullPath(folder), QuotedList(rolledBack));
    return said.join(QLatin1Char(' '));
}

void RecoverFolders(const QStringList& folders, Prompts& prompts) {
    QStringList distinct;
    for (const QString& folder : folders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty()) AddOnce(distinct, canonical);
    }
    for (const QString& folder : distinct)
        if (const QString said = RecoverFolder(folder); !said.isEmpty()) prompts.ShowMessage(said);
}

}  // namespace platform
