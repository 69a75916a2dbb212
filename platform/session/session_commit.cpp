// The session's writes: whole files replaced together under one record, bytes patched in place
// under a record, pristine copies.
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <tuple>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/precondition.h"
#include "platform/regular_file.h"
#include "platform/session/byte_file.h"
#include "platform/session/session_state.h"
#include "platform/session/sha256.h"
#include "platform/session/whole_file.h"

namespace platform {

namespace {

constexpr int kNameAttempts = 16;
// Copies go block by block, so a large save or archive is not held in memory a second time.
constexpr std::size_t kCopyBlockBytes = 1 << 20;
constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

// A file written under a temporary name of ours, removed unless it was given its name or kept.
// While it is written it holds a kernel lock, so that a later job can tell it from one a killed
// job left.
class Temporary {
public:
    Temporary(Env& env, int folder, const std::string& forName) : env_(env), folder_(folder) {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            name_ = TemporaryName(forName);
            const int fd =
                env.OpenAt(folder, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
            if (fd >= 0) {
                fd_ = Descriptor(env, fd);
                break;
            }
            if (errno != EEXIST) {
                error_ = errno;
                name_.clear();
                return;
            }
            error_ = EEXIST;
        }
        if (!fd_) {
            name_.clear();
            return;
        }
        error_ = 0;
        if (env.Flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) error_ = errno;
    }
    ~Temporary() {
        fd_ = Descriptor();
        if (!placed_ && !name_.empty()) env_.UnlinkAt(folder_, name_.c_str());
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int Error() const { return error_; }
    int Fd() const { return fd_.get(); }
    const std::string& Name() const { return name_; }
    // Its permission bits and, where the process may, owner and group from the file it replaces.
    int TakeOwnerAndMode(const struct stat& from) {
        // An ordinary user cannot give a file away, perhaps not even to the group; that is no
        // error.
        if (env_.Fchown(fd_.get(), from.st_uid, from.st_gid) != 0)
            std::ignore = env_.Fchown(fd_.get(), uid_t(-1), from.st_gid);
        return env_.Fchmod(fd_.get(), from.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) == 0
                   ? 0
                   : errno;
    }
    void Close() { fd_ = Descriptor(); }
    // Its name is now another's, or a record names it: it stays.
    void Placed() {
        placed_ = true;
        Close();
    }

private:
    Env& env_;
    int folder_;
    std::string name_;
    Descriptor fd_;
    int error_ = EEXIST;
    bool placed_ = false;
};

// Gives a finished file a name where nothing stands; returns 0 or the error (EEXIST).
int NameExclusively(Env& env, int folder, const std::string& from, const std::string& to) {
    if (env.RenameAt(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without it: a hard link refuses an existing name too.
    if (env.LinkAt(folder, from.c_str(), folder, to.c_str()) != 0) return errno;
    env.UnlinkAt(folder, from.c_str());
    return 0;
}

// Copies a file of the folder into a temporary of ours; returns 0, the error of writing the copy,
// or minus the error of reading the file (EISDIR: it is no regular file; EOVERFLOW: it is larger
// than `maxBytes`).
int CopyInto(Env& env, int folder, const std::string& from, Temporary& copy, std::int64_t maxBytes,
             const struct stat* mode) {
    const int fd = env.OpenAt(folder, from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return -errno;
    const Descriptor source(env, fd);
    struct stat st {};
    if (env.StatAt(fd, "", &st, AT_EMPTY_PATH) != 0) return -errno;
    if (!S_ISREG(st.st_mode)) return -EISDIR;
    if (st.st_size > maxBytes) return -EOVERFLOW;
    if (const int err = copy.TakeOwnerAndMode(mode ? *mode : st)) return err;
    std::string block(kCopyBlockBytes, '\0');
    for (off_t at = 0;;) {
        const ssize_t n = env.PRead(fd, block.data(), block.size(), at);
        if (n < 0) return -errno;
        if (n == 0) break;
        if (const int err = env.WriteAll(copy.Fd(), std::string_view(block.data(), std::size_t(n))))
            return err;
        at += n;
    }
    return env.Fsync(copy.Fd()) == 0 ? 0 : errno;
}

// The digest of what stands at a name of the folder; empty when no regular file does. Hashed a
// block at a time: the old sheets need not stand in memory beside the new ones.
QByteArray DigestAt(Env& env, int folder, const std::string& name) {
    const int fd = env.OpenAt(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    const Descriptor file(env, fd);
    struct stat st {};
    if (env.StatAt(fd, "", &st, AT_EMPTY_PATH) != 0) return {};
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR;
        return {};
    }
    Sha256 digest;
    char block[65536];
    for (off_t at = 0;;) {
        const ssize_t n = env.PRead(fd, block, sizeof block, at);
        if (n < 0) return {};
        if (n == 0) break;
        digest.Add(std::string_view(block, std::size_t(n)));
        at += n;
    }
    return QByteArray::fromStdString(digest.Hex());
}

QString RecordPath(const SessionFolder& folder) {
    return QDir(folder.path).filePath(QLatin1String(kJobRecordFile));
}

QByteArray JobName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name;
    for (int i = 0; i < 16; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    return name;
}

// The record's copies, one in each folder of the job, each written whole and on the disk before
// anything is replaced, and removed once the job is over.
class RecordCopies {
public:
    RecordCopies(FolderSession::State& state, JobRecord record, const std::vector<int>& folders)
        : state_(state), folders_(folders) {
        Env& env = *state.env;
        for (std::size_t i = 0; i < folders.size(); ++i) {
            const SessionFolder& folder = state.folders[std::size_t(folders[i])];
            record.here = int(i);
            Temporary text(env, folder.fd.get(), kJobRecordFile);
            int err = text.Error();
            if (err == 0) err = env.WriteAll(text.Fd(), JobRecordText(record).toStdString());
            if (err == 0 && env.Fsync(text.Fd()) != 0) err = errno;
            if (err == 0) {
                text.Close();
                err = NameExclusively(env, folder.fd.get(), text.Name(), kJobRecordFile);
            }
            if (err != 0) {
                Remove();
                ThrowCannotCreate(RecordPath(folder), err);
            }
            text.Placed();
            written_.push_back(folders[i]);
        }
        for (const int i : written_) SyncFolder(env, state.folders[std::size_t(i)]);
    }
    // The job is over: the records go; a power cut that brings one back finds it done.
    void Remove() {
        Env& env = *state_.env;
        for (const int i : written_)
            env.UnlinkAt(state_.folders[std::size_t(i)].fd.get(), kJobRecordFile);
        for (const int i : written_) SyncFolder(env, state_.folders[std::size_t(i)]);
        written_.clear();
    }

private:
    FolderSession::State& state_;
    std::vector<int> folders_;
    std::vector<int> written_;
};

// Tells the hook a step of the commit; what it fails at is its own, the commit goes on.
template <typename Step>
void TellHook(CommitHook* hook, Step step) {
    if (!hook) return;
    try {
        step(*hook);
    } catch (const std::exception&) {
    }
}

}  // namespace

void FolderSession::CheckWritable(PlaceId placeId) const {
    Env& env = *state_->env;
    const SessionPlace& place = state_->places.at(std::size_t(placeId));
    if (place.folder < 0) ThrowCannotCreate(place.path, place.missing);
    const int folder = state_->folders[std::size_t(place.folder)].fd.get();
    struct stat st {};
    if (env.StatAt(folder, place.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) ThrowCannotCreate(place.path, EISDIR);
        // A file the user made read-only, which a rename would replace even for root.
        if (S_ISREG(st.st_mode) &&
            ((st.st_mode & kAnyWrite) == 0 ||
             env.AccessAt(folder, place.name.c_str(), W_OK, AT_EACCESS) != 0))
            ThrowCannotCreate(place.path, EACCES);
    }
    // The new file is made beside the old one.
    if (env.AccessAt(folder, ".", W_OK, AT_EACCESS) != 0) ThrowCannotCreate(place.path, errno);
}

void FolderSession::Replace(std::span<const NewContent> files) {
    Env& env = *state_->env;
    PLATFORM_EXPECTS(!files.empty());
    for (const NewContent& file : files) CheckWritable(file.place);

    struct Pending {
        const NewContent* content;
        const SessionPlace* place;
        int folderFd;
        std::unique_ptr<Temporary> newFile;
        bool hadOld = false;
        struct stat old {};
        std::unique_ptr<Temporary> kept;  // the old file's copy, where no hard link could be made
        std::string keptName;
        QByteArray oldDigest, newDigest;
    };
    std::vector<Pending> pending;
    // Every new content is written whole and put on the disk before any old file is replaced.
    for (const NewContent& file : files) {
        const SessionPlace& place = state_->places[std::size_t(file.place)];
        Pending& p = pending.emplace_back();
        p.content = &file;
        p.place = &place;
        p.folderFd = state_->folders[std::size_t(place.folder)].fd.get();
        if (file.remove) {
            p.hadOld =
                env.StatAt(p.folderFd, place.name.c_str(), &p.old, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(p.old.st_mode);
            if (!p.hadOld) pending.pop_back();  // nothing there to remove
            continue;
        }
        p.newFile = std::make_unique<Temporary>(env, p.folderFd, place.name);
        if (const int err = p.newFile->Error()) ThrowCannotCreate(place.path, err);
        p.hadOld = env.StatAt(p.folderFd, place.name.c_str(), &p.old, AT_SYMLINK_NOFOLLOW) == 0 &&
                   S_ISREG(p.old.st_mode);
        if (p.hadOld)
            if (const int err = p.newFile->TakeOwnerAndMode(p.old))
                ThrowCannotCreate(place.path, err);
        if (const int err = env.WriteAll(p.newFile->Fd(), file.bytes))
            ThrowCannotCreate(place.path, err);
        // Only a head start: whatever fails here, the fsync reports.
        std::ignore = env.StartWriteBack(p.newFile->Fd());
    }
    // Waited for once all are on their way: the disk writes them together.
    for (Pending& p : pending)
        if (p.newFile && env.Fsync(p.newFile->Fd()) != 0) ThrowCannotCreate(p.place->path, errno);
    if (pending.empty()) return;

    std::vector<int> folders;  // the group's folders, each once
    for (const Pending& p : pending)
        if (std::ranges::find(folders, p.place->folder) == folders.end())
            folders.push_back(p.place->folder);
    // A lone file needs no record: one rename is whole.
    if (pending.size() == 1 && !state_->hook && pending.front().newFile) {
        Pending& p = pending.front();
        p.newFile->Close();
        if (env.RenameAt(p.folderFd, p.newFile->Name().c_str(), p.folderFd,
                         p.place->name.c_str()) != 0)
            ThrowCannotCreate(p.place->path, errno);
        p.newFile->Placed();
        SyncFolder(env, state_->folders[std::size_t(p.place->folder)]);
        return;
    }

    // The old files are kept under temporary names (a hard link, else a copy) for the record to
    // put back, and every content is known by its digest.
    JobRecord record;
    record.job = JobName();
    for (const int i : folders) {
        const SessionFolder& folder = state_->folders[std::size_t(i)];
        record.folders.push_back({folder.realPath, folder.st.st_dev, folder.st.st_ino});
    }
    const auto keptCleanup = [&] {
        for (Pending& p : pending)
            if (!p.keptName.empty() && !p.kept) env.UnlinkAt(p.folderFd, p.keptName.c_str());
    };
    try {
        for (std::size_t f = 0; f < pending.size(); ++f) {
            Pending& p = pending[f];
            const NewContent& file = *p.content;
            if (!file.remove)
                p.newDigest = file.digest.empty()
                                  ? ContentDigest(file.bytes)
                                  : QByteArray(file.digest.data(), qsizetype(file.digest.size()));
            if (p.hadOld) {
                for (int attempt = 0; attempt < kNameAttempts && p.keptName.empty(); ++attempt) {
                    const std::string name = TemporaryName(p.place->name);
                    if (env.LinkAt(p.folderFd, p.place->name.c_str(), p.folderFd, name.c_str()) ==
                        0)
                        p.keptName = name;
                    else if (errno != EEXIST)
                        break;
                }
                if (p.keptName.empty()) {
                    // No hard link here (a file system without them, another user's file): a copy.
                    p.kept = std::make_unique<Temporary>(env, p.folderFd, p.place->name);
                    int err = p.kept->Error();
                    if (err == 0)
                        err = CopyInto(env, p.folderFd, p.place->name, *p.kept,
                                       std::numeric_limits<std::int64_t>::max(), &p.old);
                    if (err != 0) ThrowCannotCreate(p.place->path, std::abs(err));
                    p.keptName = p.kept->Name();
                }
                p.oldDigest = DigestAt(env, p.folderFd, p.keptName);
                if (p.oldDigest.isEmpty()) ThrowCannotCreate(p.place->path, errno ? errno : EIO);
            }
            const int folderIndex =
                int(std::ranges::find(folders, p.place->folder) - folders.begin());
            record.replacements.push_back(
                {folderIndex, QFile::decodeName(QByteArray::fromStdString(p.place->name)),
                 p.newFile ? QFile::decodeName(QByteArray::fromStdString(p.newFile->Name()))
                           : QString(),
                 p.newDigest, QFile::decodeName(QByteArray::fromStdString(p.keptName)),
                 p.oldDigest});
        }
    } catch (...) {
        keptCleanup();
        throw;
    }
    // The hook keeps what it keeps before the record exists: a job stopped from the record on is
    // finished by the next, which finds the hook's part beside it.
    std::vector<FileChange> changes;
    for (std::size_t f = 0; f < pending.size(); ++f) {
        const Pending& p = pending[f];
        changes.push_back({p.content->place,
                           p.place->path,
                           p.folderFd,
                           p.place->name,
                           p.oldDigest,
                           p.newDigest,
                           p.keptName,
                           {}});
    }
    TellHook(state_->hook, [&](CommitHook& hook) { hook.Prepared(*this, changes); });
    std::optional<RecordCopies> copies;
    try {
        copies.emplace(*state_, record, folders);
    } catch (...) {
        keptCleanup();
        TellHook(state_->hook, [&](CommitHook& hook) { hook.Abandoned(*this); });
        throw;
    }
    for (Pending& p : pending) {
        if (p.newFile) p.newFile->Placed();  // the record names it now
        if (p.kept) p.kept->Placed();
    }
    // The record covers any order of the renames: each folder is written to the disk once after.
    for (std::size_t f = 0; f < pending.size(); ++f) {
        Pending& p = pending[f];
        if ((p.newFile ? env.RenameAt(p.folderFd, p.newFile->Name().c_str(), p.folderFd,
                                      p.place->name.c_str())
                       : env.UnlinkAt(p.folderFd, p.place->name.c_str())) == 0)
            continue;
        const int err = errno;
        // Put back what was replaced; what cannot be put back stays for the next job's record.
        bool back = true;
        for (std::size_t g = 0; g < f; ++g) {
            Pending& q = pending[g];
            const int done = q.keptName.empty() ? env.UnlinkAt(q.folderFd, q.place->name.c_str())
                                                : env.RenameAt(q.folderFd, q.keptName.c_str(),
                                                               q.folderFd, q.place->name.c_str());
            back = back && done == 0;
        }
        if (back) {
            for (std::size_t g = f; g < pending.size(); ++g) {
                if (pending[g].newFile)
                    env.UnlinkAt(pending[g].folderFd, pending[g].newFile->Name().c_str());
                if (!pending[g].keptName.empty())
                    env.UnlinkAt(pending[g].folderFd, pending[g].keptName.c_str());
            }
            for (const int i : folders) SyncFolder(env, state_->folders[std::size_t(i)]);
            copies->Remove();
            TellHook(state_->hook, [&](CommitHook& hook) { hook.Abandoned(*this); });
        }
        ThrowCannotCreate(p.place->path, err);
    }
    for (const int i : folders) SyncFolder(env, state_->folders[std::size_t(i)]);
    TellHook(state_->hook, [&](CommitHook& hook) { hook.Committed(*this, changes); });
    for (const Pending& p : pending)
        if (!p.keptName.empty()) env.UnlinkAt(p.folderFd, p.keptName.c_str());
    copies->Remove();
}

namespace {

// The output opened to be patched, never through a link: a regular file with write permission.
Descriptor OpenToPatch(Env& env, const FolderSession::State& state, const SessionPlace& place,
                       struct stat& st) {
    if (place.folder < 0) throw IoErrorFromErrno(place.missing, place.path);
    const SessionFolder& folder = state.folders[std::size_t(place.folder)];
    const int fd =
        env.OpenAt(folder.fd.get(), place.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) throw IoErrorFromErrno(errno == ELOOP ? EACCES : errno, place.path);
    Descriptor file(env, fd);
    if (env.StatAt(fd, "", &st, AT_EMPTY_PATH) != 0) throw IoErrorFromErrno(errno, place.path);
    // A file without any write permission is read-only for root as well, as on Windows.
    if (!S_ISREG(st.st_mode) || (st.st_mode & kAnyWrite) == 0)
        throw IoError(IoCode::AccessDenied, place.path);
    return file;
}

}  // namespace

void FolderSession::CheckPatchable(PlaceId placeId) const {
    struct stat st {};
    OpenToPatch(*state_->env, *state_, state_->places.at(std::size_t(placeId)), st);
}

void FolderSession::Patch(PlaceId placeId, std::span<const BytePatch> patches,
                          const std::function<void(std::size_t, bool)>& step) {
    Env& env = *state_->env;
    const SessionPlace& place = state_->places.at(std::size_t(placeId));
    struct stat st {};
    const Descriptor file = OpenToPatch(env, *state_, place, st);
    const int fd = file.get();
    const SessionFolder& folder = state_->folders[std::size_t(place.folder)];
    std::string content(std::size_t(st.st_size), '\0');
    if (const int err = env.ReadAllAt(fd, content.data(), content.size(), 0))
        throw err < 0 ? IoError(IoCode::ReadBeyondEnd, place.path)
                      : IoErrorFromErrno(err, place.path);
    const QByteArray oldDigest = ContentDigest(content);
    std::vector<BytePatch> planned;
    for (const BytePatch& patch : patches) {
        if (patch.offset < 0 || patch.offset + std::int64_t(patch.newBytes.size()) > st.st_size)
            throw IoError(IoCode::ReadBeyondEnd, place.path);
        BytePatch p = patch;
        p.oldBytes = content.substr(std::size_t(patch.offset), patch.newBytes.size());
        content.replace(std::size_t(patch.offset), patch.newBytes.size(), patch.newBytes);
        planned.push_back(std::move(p));
    }
    const auto allSteps = [&] {
        for (std::size_t i = 0; i < planned.size(); ++i)
            if (step) {
                step(i, false);
                step(i, true);
            }
    };
    // A file with a second name is replaced, so that the other name keeps the old bytes.
    if (st.st_nlink > 1) {
        try {
            const NewContent whole{placeId, content};
            Replace(std::span(&whole, 1));
        } catch (const Error&) {
            throw IoError(IoCode::AccessDenied, place.path);
        }
        allSteps();
        return;
    }
    const QByteArray newDigest = ContentDigest(content);
    JobRecord record;
    record.job = JobName();
    record.folders.push_back({folder.realPath, folder.st.st_dev, folder.st.st_ino});
    record.patches.push_back({0, QFile::decodeName(QByteArray::fromStdString(place.name)),
                              oldDigest, newDigest, planned});
    const std::vector<FileChange> changes{
        {placeId, place.path, folder.fd.get(), place.name, oldDigest, newDigest, {}, planned}};
    TellHook(state_->hook, [&](CommitHook& hook) { hook.Prepared(*this, changes); });
    std::optional<RecordCopies> copies;
    try {
        copies.emplace(*state_, record, std::vector<int>{place.folder});
    } catch (const Error& e) {
        // A folder that takes no new file (read-only for its user) still lets the file be
        // patched, as the file allows: without a record, the bytes go in one by one as before.
        if (e.Kind() != ErrorKind::Refused) {
            TellHook(state_->hook, [&](CommitHook& hook) { hook.Abandoned(*this); });
            throw IoError(IoCode::DiskFull, place.path);
        }
    }
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const BytePatch& patch = planned[i];
        if (step) step(i, false);
        const int err = [&] {
            std::string_view bytes = patch.newBytes;
            off_t at = off_t(patch.offset);
            while (!bytes.empty()) {
                const ssize_t n = env.PWrite(fd, bytes.data(), bytes.size(), at);
                if (n < 0) return errno;
                if (n == 0) return ENOSPC;
                bytes.remove_prefix(std::size_t(n));
                at += n;
            }
            return 0;
        }();
        if (err != 0) {
            // The bytes written so far are put back; where that fails the record stays.
            bool back = true;
            for (std::size_t j = 0; j <= i; ++j)
                back = back &&
                       env.PWrite(fd, planned[j].oldBytes.data(), planned[j].oldBytes.size(),
                                  off_t(planned[j].offset)) == ssize_t(planned[j].oldBytes.size());
            if (back && env.Fsync(fd) == 0) {
                if (copies) copies->Remove();
                TellHook(state_->hook, [&](CommitHook& hook) { hook.Abandoned(*this); });
            }
            throw IoErrorFromErrno(err, place.path);
        }
        if (step) step(i, true);
    }
    if (env.Fsync(fd) != 0) throw IoErrorFromErrno(errno, place.path);
    TellHook(state_->hook, [&](CommitHook& hook) { hook.Committed(*this, changes); });
    if (copies) copies->Remove();
}

void FolderSession::KeepPristineCopy(PlaceId placeId, std::int64_t maxBytes, BackupLength length) {
    Env& env = *state_->env;
    const SessionPlace& place = state_->places.at(std::size_t(placeId));
    const QString backup = place.path + QStringLiteral(".bak");
    if (place.folder < 0) ThrowCannotCreate(backup, place.missing);
    const int folder = state_->folders[std::size_t(place.folder)].fd.get();
    const std::string backupName = place.name + ".bak";
    // A regular file there is the copy an earlier change made, if it can be; anything else there
    // is refused, never written through.
    const auto backupExists = [&] {
        struct stat there {};
        if (env.StatAt(folder, backupName.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) return false;
            ThrowCannotCreate(backup, errno);
        }
        if (S_ISLNK(there.st_mode)) {
            std::vector<char> text(4096);
            const ssize_t n = env.ReadLinkAt(folder, backupName.c_str(), text.data(), text.size());
            ThrowCannotCreate(
                backup,
                PlatformTexts::tr("A symbolic link to \"%1\" stands there, and a backup is never "
                                  "written through a link. Move it away and try again.")
                    .arg(QFile::decodeName(
                        QByteArray(text.data(), qsizetype(std::max<ssize_t>(n, 0))))),
                ErrorKind::Refused);
        }
        if (!S_ISREG(there.st_mode))
            ThrowCannotCreate(backup,
                              PlatformTexts::tr("It is %1, not a backup file. Move it away and "
                                                "try again.")
                                  .arg(KindOfFileName(there.st_mode)),
                              ErrorKind::Refused);
        if (length == BackupLength::SameAsFile) {
            struct stat file {};
            env.StatAt(folder, place.name.c_str(), &file, AT_SYMLINK_NOFOLLOW);
            if (there.st_size != file.st_size)
                ThrowCannotCreate(backup,
                                  PlatformTexts::tr("It holds %1 bytes and \"%2\" holds %3, so it "
                                                    "cannot be its pristine copy. Move it away "
                                                    "and try again.")
                                      .arg(qint64(there.st_size))
                                      .arg(FullPath(place.path))
                                      .arg(qint64(file.st_size)),
                                  ErrorKind::Refused);
        }
        return true;
    };
    if (backupExists()) return;
    Temporary copy(env, folder, backupName);
    int err = copy.Error();
    if (err == 0) err = CopyInto(env, folder, place.name, copy, maxBytes, nullptr);
    if (err == -EOVERFLOW)
        ThrowCannotCreate(
            backup, CannotOpenText(place.path, PlatformTexts::tr("It holds %1 bytes, more than "
                                                                 "the %2 bytes it can hold "
                                                                 "here.")
                                                   .arg(SizeOf(placeId))
                                                   .arg(qint64(maxBytes))));
    if (err == -EISDIR) {
        struct stat st {};
        env.StatAt(folder, place.name.c_str(), &st, 0);
        ThrowCannotCreate(backup,
                          CannotOpenText(place.path, PlatformTexts::tr("It is %1, not a regular "
                                                                       "file.")
                                                         .arg(KindOfFileName(st.st_mode))),
                          ErrorKind::Refused);
    }
    if (err < 0)
        ThrowCannotCreate(backup, CannotOpenText(place.path, SystemReason(-err)),
                          KindOfErrno(-err));
    if (err > 0) ThrowCannotCreate(backup, err);
    copy.Close();
    err = NameExclusively(env, folder, copy.Name(), backupName);
    if (err == 0) {
        copy.Placed();
        SyncFolder(env, state_->folders[std::size_t(place.folder)]);
        return;
    }
    // Something took the name meanwhile: a regular file is a backup, anything else is refused.
    if (err == EEXIST && backupExists()) return;
    ThrowCannotCreate(backup, err);
}

void WriteWholeFile(const QString& path, std::string_view bytes) {
    FolderSession session;
    const QFileInfo info(path);
    const FolderId folder = session.Open(info.path(), FolderUse::Picture);
    const PlaceId place = session.Output(folder, info.fileName(), FileKind{});
    session.Begin(nullptr);
    const NewContent content{place, bytes};
    session.Replace(std::span(&content, 1));
}

}  // namespace platform
