// Finishing or undoing what a stopped job left: its record, by the content of every file it
// names, and our own temporaries that no live job writes.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/regular_file.h"
#include "platform/session/session_state.h"

namespace platform {

namespace {

// File names go to the system calls as bytes in the local file name encoding, so a QString passes
// through here before any call on the folder descriptors.
std::string Native(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString QuotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names) quoted << QStringLiteral("\"%1\"").arg(name);
    return quoted.join(QStringLiteral(", "));
}

// The same file can be named by a replacement and by several patches, yet a report lists it once,
// in the order first met.
void AddOnce(QStringList& list, const QString& name) {
    if (!list.contains(name)) list << name;
}

// Throws in every case, which lets callers use what they checked right after it, as with the
// parsed record further down.
[[noreturn]] void RefuseRecord(const QString& record, const QString& why) {
    throw Error(PlatformTexts::tr("\"%1\" is not a record this program writes (%2), so it was not "
                                  "acted on. Look at it, and remove it if nothing of yours needs "
                                  "it")
                    .arg(FullPath(record), why),
                ErrorKind::Refused);
}

// The content of a regular file at a name of the folder, never through a link; nullopt when no
// regular file stands there.
std::optional<std::string> ContentAt(Env& env, int folder, const QString& name) {
    std::string content;
    if (!ReadAt(env, folder, Native(name), std::numeric_limits<std::int64_t>::max(), content,
                O_NOFOLLOW))
        return std::nullopt;
    return content;
}

// No regular file becomes the empty digest, so "no file" can be compared with a recorded digest
// just like real content. A link or a directory at the name looks the same here, and Present tells
// those apart.
QByteArray DigestOf(const std::optional<std::string>& content) {
    return content ? ContentDigest(*content) : QByteArray();
}

// Counts whatever stands at the name, a dangling link or a directory included, because the link
// itself is examined and not its target.
bool Present(Env& env, int folder, const QString& name) {
    struct stat st {};
    return env.StatAt(folder, Native(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The record's folders as descriptors of this session: the one holding the copy, the session's
// own, or one opened by its path (no link on the way) that is the very folder the record names
// and that this job can lock at once. -1 for a folder that is gone.
struct GroupFolders {
    // Parallel to the record's folders: index i here is folder i there. The numbers are borrowed,
    // owned either by the session's folders or by the entries in opened, so they must not be
    // closed through this list.
    std::vector<int> fds;
    std::vector<QString> paths;
    std::vector<SessionFolder> opened;  // held until the recovery is over
};

// Runs before anything is written, so throwing from here leaves the files as they were.
GroupFolders OpenGroup(FolderSession::State& state, int here, const JobRecord& record) {
    Env& env = *state.env;
    GroupFolders group;
    group.opened.reserve(record.folders.size());
    for (std::size_t i = 0; i < record.folders.size(); ++i) {
        const RecordFolder& named = record.folders[i];
        group.paths.push_back(named.path);
        // The folder in which this copy was found needs no lookup. Its present path replaces the
        // recorded one, so reports stay right when the folder was moved since.
        if (int(i) == record.here) {
            group.fds.push_back(state.folders[std::size_t(here)].fd.get());
            group.paths.back() = state.folders[std::size_t(here)].path;
            continue;
        }
        // Device and inode identify a folder whatever path led to it. Only a folder the session
        // has already locked is reused.
        int fd = -1;
        for (const SessionFolder& folder : state.folders)
            if (folder.fd && folder.locked && folder.st.st_dev == named.device &&
                folder.st.st_ino == named.inode)
                fd = folder.fd.get();
        if (fd < 0) {
            SessionFolder folder;
            folder.fd = Descriptor(env, OpenWithoutLinks(env, named.path));
            // Fills folder.st from the open descriptor itself, which the comparison and the
            // HeldHere test below depend on. If another folder now stands at the recorded path,
            // the numbers differ, fd stays -1 and its files are reported as left.
            if (folder.fd && env.StatAt(folder.fd.get(), "", &folder.st, AT_EMPTY_PATH) == 0 &&
                folder.st.st_dev == named.device && folder.st.st_ino == named.inode) {
                folder.path = named.path;
                if (HeldHere(folder.st))
                    throw Error(PlatformTexts::tr("The files in \"%1\" are already being changed "
                                                  "by another job of this program. Nothing was "
                                                  "changed.")
                                    .arg(FullPath(folder.path)),
                                ErrorKind::Held);
                // Not waited for: a job that holds it recovers the same record itself.
                LockFolder(env, folder, std::chrono::milliseconds::zero());
                // Read before the move empties folder. The number stays valid because the entry in
                // opened now owns the descriptor.
                fd = folder.fd.get();
                group.opened.push_back(std::move(folder));
            }
        }
        // Also pushed when it is -1, since skipping an entry would shift the later indices.
        group.fds.push_back(fd);
    }
    return group;
}

// A file as the report names it: by its name in the folder the record lies in, else in full.
QString ShownName(const GroupFolders& group, const JobRecord& record, int folder,
                  const QString& name) {
    return folder == record.here ? name
                                 : FullPath(QDir(group.paths[std::size_t(folder)]).filePath(name));
}

// What a file of the record holds now.
enum class Now { New, Old, Other };

// Works in two passes. The first only reads and decides one direction for the whole record, and
// the second changes files in that direction. The temporaries and the record go last, after the
// changes are synced and only if nothing failed.
QStringList ActOnRecord(FolderSession::State& state, int here, const QString& recordPath,
                        const JobRecord& record) {
    Env& env = *state.env;
    GroupFolders group = OpenGroup(state, here, record);
    const auto fdOf = [&](int folder) { return group.fds[std::size_t(folder)]; };

    // The job is finished when every new content is there, in place or under its temporary name,
    // and every patch can be completed; a genuine record always can be, since the new files are
    // on the disk before it is written.
    bool forward = true;
    // What the first pass saw, kept by index for the second. The target digest is empty when no
    // regular file stands at the name.
    struct ReplacementNow {
        QByteArray target;
        bool newThere = false;
    };
    std::vector<ReplacementNow> replacements;
    for (const RecordReplacement& file : record.replacements) {
        ReplacementNow now;
        const int fd = fdOf(file.folder);
        if (fd >= 0) {
            now.target = DigestOf(ContentAt(env, fd, file.name));
            // A removal's new state, no file, can always be reached.
            now.newThere = file.newName.isEmpty() || now.target == file.newDigest ||
                           DigestOf(ContentAt(env, fd, file.newName)) == file.newDigest;
        }
        // One file that cannot be finished turns the whole record back. With three replacements,
        // two already renamed and the third's new content gone, forward becomes false and the
        // first two return to their old copies where these are intact.
        forward = forward && fd >= 0 && now.newThere;
        replacements.push_back(now);
    }
    std::vector<std::optional<std::string>> patched;
    for (const RecordPatch& file : record.patches) {
        const int fd = fdOf(file.folder);
        std::optional<std::string> content;
        if (fd >= 0) content = ContentAt(env, fd, file.name);
        bool finishable = false;
        if (content) {
            std::string done = *content;
            // Tries the patches on a copy in memory. Writing bytes that are already there changes
            // nothing, so the result is the same whether the job wrote none, some or all of them.
            // The bound keeps replace from growing the string: 4 bytes at offset 100 need a file
            // of at least 104 bytes.
            for (const BytePatch& bytes : file.bytes)
                if (bytes.offset + std::int64_t(bytes.newBytes.size()) <= std::int64_t(done.size()))
                    done.replace(std::size_t(bytes.offset), bytes.newBytes.size(), bytes.newBytes);
            // The digest covers the whole file, so a change outside the patched ranges also makes
            // the file unfinishable.
            finishable = ContentDigest(done) == file.newDigest;
        }
        forward = forward && finishable;
        patched.push_back(std::move(content));
    }

    QStringList finished, undone, left;
    int firstError = 0;
    // Call it directly after the system call, since it reads errno. The first failure is kept and
    // the work goes on with the other files. An errno of 0 becomes EIO, because a firstError of 0
    // means success.
    const auto note = [&firstError](bool done) {
        if (!done && firstError == 0) firstError = errno == 0 ? EIO : errno;
    };
    for (std::size_t i = 0; i < record.replacements.size(); ++i) {
        const RecordReplacement& file = record.replacements[i];
        const ReplacementNow& now = replacements[i];
        const int fd = fdOf(file.folder);
        const QString shown = ShownName(group, record, file.folder, file.name);
        if (fd < 0) {
            AddOnce(left, shown);
            continue;
        }
        // True when the name still holds what it held before the job. If that was no file, the
        // name must be really free: a link there gives an empty digest too, and a rename would
        // replace it.
        const bool unchangedSince = now.target == file.oldDigest &&
                                    (now.target.isEmpty() == file.oldDigest.isEmpty()) &&
                                    (!now.target.isEmpty() || !Present(env, fd, file.name));
        if (forward) {
            // The job had already renamed this one, so there is nothing to do but report it.
            if (now.target == file.newDigest) {
                AddOnce(finished, shown);
            } else if (unchangedSince) {
                // An empty newName records a removal. Otherwise the rename within one folder swaps
                // the content in a single step, so the name never stands empty or half written.
                note((file.newName.isEmpty() ? env.UnlinkAt(fd, Native(file.name).c_str())
                                             : env.RenameAt(fd, Native(file.newName).c_str(), fd,
                                                            Native(file.name).c_str())) == 0);
                AddOnce(finished, shown);
            } else {
                // Changed by someone since the job stopped: theirs stays.
                AddOnce(left, shown);
            }
        } else if (now.target == file.newDigest && !file.oldName.isEmpty() &&
                   DigestOf(ContentAt(env, fd, file.oldName)) == file.oldDigest) {
            // Reached only when the name holds the job's own new content and the saved copy
            // matches the recorded old digest, so the rename overwrites nobody else's work.
            note(env.RenameAt(fd, Native(file.oldName).c_str(), fd, Native(file.name).c_str()) ==
                 0);
            AddOnce(undone, shown);
        } else if (now.target == file.newDigest) {
            // No old copy to put back: the file stays as it is, never removed.
            AddOnce(left, shown);
        } else {
            // The name does not hold the job's new content, so there is nothing of the job to take
            // back and the file is not touched.
            AddOnce(undone, shown);
        }
    }
    for (std::size_t i = 0; i < record.patches.size(); ++i) {
        const RecordPatch& file = record.patches[i];
        const int fd = fdOf(file.folder);
        const QString shown = ShownName(group, record, file.folder, file.name);
        const std::optional<std::string>& content = patched[i];
        if (fd < 0 || !content) {
            AddOnce(left, shown);
            continue;
        }
        // The mirror of the first pass: the old bytes are put into a copy in memory, and the file
        // is rolled back only if that yields exactly the recorded old digest.
        std::string back = *content;
        for (const BytePatch& bytes : file.bytes)
            if (bytes.offset + std::int64_t(bytes.oldBytes.size()) <= std::int64_t(back.size()))
                back.replace(std::size_t(bytes.offset), bytes.oldBytes.size(), bytes.oldBytes);
        const bool toOld = !forward && ContentDigest(back) == file.oldDigest;
        if (!forward && !toOld) {
            AddOnce(left, shown);
            continue;
        }
        // Opened without truncating or creating, as only the patched ranges are rewritten in
        // place. O_NONBLOCK keeps the open from waiting if a FIFO has taken the name since it was
        // read.
        const int patchedFd =
            env.OpenAt(fd, Native(file.name).c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
        note(patchedFd >= 0);
        if (patchedFd < 0) continue;
        const Descriptor opened(env, patchedFd);
        for (const BytePatch& bytes : file.bytes) {
            const std::string& put = forward ? bytes.newBytes : bytes.oldBytes;
            // A short write counts as a failure, not only a result of -1.
            note(env.PWrite(patchedFd, put.data(), put.size(), off_t(bytes.offset)) ==
                 ssize_t(put.size()));
        }
        // The patched bytes must reach the disk before the record is removed, since after that
        // nothing could redo them.
        note(env.Fsync(patchedFd) == 0);
        AddOnce(forward ? finished : undone, shown);
    }
    // Syncing the folders puts the renames and removals on the disk before the temporaries and the
    // record go.
    for (const int fd : group.fds)
        if (fd >= 0) std::ignore = env.Fsync(fd);
    // Throwing here, ahead of the cleanup, keeps the record and the remaining temporaries, so a
    // later recovery can try again. Repeating is harmless, as each file is judged by its present
    // content.
    if (firstError != 0) {
        const QString text = forward ? PlatformTexts::tr(
                                           "The replacement that \"%1\" records could not be "
                                           "finished: %2")
                                     : PlatformTexts::tr(
                                           "The replacement that \"%1\" records could not be "
                                           "undone: %2");
        throw Error(text.arg(FullPath(recordPath), SystemReason(firstError)),
                    KindOfErrno(firstError));
    }
    // The temporaries it names go, then each copy of the record of this job.
    for (const RecordReplacement& file : record.replacements) {
        const int fd = fdOf(file.folder);
        if (fd < 0) continue;
        // One of the two names is often gone already, used up by a rename, so a missing file is no
        // error. Something other than a regular file under such a name is not removed.
        for (const QString& name : {file.newName, file.oldName}) {
            struct stat st {};
            if (!name.isEmpty() &&
                env.StatAt(fd, Native(name).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(st.st_mode))
                env.UnlinkAt(fd, Native(name).c_str());
        }
    }
    for (std::size_t i = 0; i < group.fds.size(); ++i) {
        const int fd = group.fds[i];
        if (fd < 0) continue;
        std::string text;
        // The copy in this folder was parsed by the caller. A copy in another folder is read again
        // and removed only if it carries the same job, so another job's record survives.
        if (int(i) != record.here &&
            (!ReadAt(env, fd, kJobRecordFile, kMostRecordBytes, text, O_NOFOLLOW) ||
             !ParseJobRecord(QByteArray::fromStdString(text)) ||
             ParseJobRecord(QByteArray::fromStdString(text))->job != record.job))
            continue;
        // Removed after the temporaries. If recovery stops in between, a finished file already
        // matches its new digest and is simply reported as finished next time.
        env.UnlinkAt(fd, kJobRecordFile);
        std::ignore = env.Fsync(fd);
    }
    QStringList said;
    if (!finished.isEmpty())
        said << PlatformTexts::tr(
                    "A stopped job's replacement in \"%1\" was finished: %2 "
                    "replaced.")
                    .arg(FullPath(state.folders[std::size_t(here)].path), QuotedList(finished));
    if (!undone.isEmpty())
        said << PlatformTexts::tr(
                    "A stopped job's unfinished writes in \"%1\" were rolled back: "
                    "%2 left as they were.")
                    .arg(FullPath(state.folders[std::size_t(here)].path), QuotedList(undone));
    if (!left.isEmpty())
        said << PlatformTexts::tr(
                    "A stopped job's record in \"%1\" names files that changed since "
                    "or cannot be reached; they were left as they are: %2.")
                    .arg(FullPath(state.folders[std::size_t(here)].path), QuotedList(left));
    return said;
}

// The name of the file a temporary name stands in for (perhaps cut short).
QString TargetOfTemporary(const QString& fileName) {
    // A temporary name is the prefix, six letters, one separator and then the target's name, hence
    // the extra 1. With a prefix of P characters, the target starts at index P + 7.
    constexpr int kRandomLetters = 6;
    return fileName.mid(int(std::strlen(kTemporaryPrefix)) + kRandomLetters + 1);
}

}  // namespace

// The record is dealt with before the temporaries are swept, because it may need them as the new
// or old contents of its files. A refused or failed record throws, so the sweep does not run and
// they stay.
QStringList RecoverLockedFolder(FolderSession::State& state, int index) {
    Env& env = *state.env;
    SessionFolder& folder = state.folders[std::size_t(index)];
    const int fd = folder.fd.get();
    QStringList said;
    const QString recordPath = QDir(folder.path).filePath(QLatin1String(kJobRecordFile));
    struct stat st {};
    if (env.StatAt(fd, kJobRecordFile, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // A record that a job of ours cannot have left is never acted on.
        if (S_ISLNK(st.st_mode)) {
            // readlink adds no terminating zero, so the name is cut to the returned length. A
            // failure, -1, is clamped to 0 and shows an empty name.
            std::vector<char> text(4096);
            const ssize_t n = env.ReadLinkAt(fd, kJobRecordFile, text.data(), text.size());
            RefuseRecord(recordPath, PlatformTexts::tr("it is a symbolic link to \"%1\"")
                                         .arg(QFile::decodeName(QByteArray(
                                             text.data(), qsizetype(std::max<ssize_t>(n, 0))))));
        }
        if (!S_ISREG(st.st_mode))
            RefuseRecord(recordPath, PlatformTexts::tr("it is %1").arg(KindOfFileName(st.st_mode)));
        // Either owner is accepted: user 1000 working in a folder of user 0 acts on records of
        // 1000 or 0, while one of user 1001 is refused.
        if (st.st_uid != ::geteuid() && st.st_uid != folder.st.st_uid)
            RefuseRecord(recordPath, PlatformTexts::tr("it belongs to user %1, who is neither you "
                                                       "nor the folder's owner")
                                         .arg(st.st_uid));
        std::string text;
        const QString notOurs = PlatformTexts::tr("its content is not that of a record");
        // EFBIG means more than kMostRecordBytes, which is reported as foreign content and not as
        // a read error.
        if (!ReadAt(env, fd, kJobRecordFile, kMostRecordBytes, text, O_NOFOLLOW))
            RefuseRecord(recordPath, errno == EFBIG ? notOurs : SystemReason(errno));
        const std::optional<JobRecord> record = ParseJobRecord(QByteArray::fromStdString(text));
        if (!record) RefuseRecord(recordPath, notOurs);
        said << ActOnRecord(state, index, recordPath, *record);
    }
    // Our own temporaries that no live job holds: a killed job's unfinished files.
    if (folder.pathOnly) return said;
    // A fresh descriptor is opened for the listing because fdopendir takes it over and closedir
    // closes it, while the session still needs fd.
    const int listed = env.OpenAt(fd, ".", O_RDONLY | O_DIRECTORY);
    if (listed < 0) return said;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        // After a failed fdopendir the descriptor is still ours to close.
        env.Close(listed);
        return said;
    }
    QStringList rolledBack;
    bool removed = false;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!IsTemporaryName(name)) continue;
        struct stat tmp {};
        // Only regular files of the effective user are candidates; a matching name alone is not
        // enough.
        if (env.StatAt(fd, entry->d_name, &tmp, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(tmp.st_mode) || tmp.st_uid != ::geteuid())
            continue;
        const int open = env.OpenAt(fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        if (open < 0) continue;
        // Closes the file at the end of each turn, and with it drops the lock taken below, so the
        // lock is still held during the unlink.
        const Descriptor held(env, open);
        // The system drops such a lock when its holder ends, so a killed job's file can be locked
        // at once. LOCK_NB skips a busy file without waiting.
        if (env.Flock(open, LOCK_EX | LOCK_NB) != 0) continue;  // a live job writes it
        if (env.UnlinkAt(fd, entry->d_name) != 0) continue;
        removed = true;
        const QString target = TargetOfTemporary(name);
        // A half-written record is removed like the others but not reported, since it stands for
        // no file of the user's.
        if (target != QLatin1String(kJobRecordFile)) AddOnce(rolledBack, target);
    }
    ::closedir(dir);
    // One sync after the loop covers all the removals.
    if (removed) SyncFolder(env, folder);
    if (!rolledBack.isEmpty())
        said << PlatformTexts::tr(
                    "A stopped job's unfinished writes in \"%1\" were rolled back: "
                    "%2 left as they were.")
                    .arg(FullPath(folder.path), QuotedList(rolledBack));
    return said;
}

}  // namespace platform
