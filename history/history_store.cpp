/*
 * Keeps a game folder's history on the disk: one numbered folder per job, with a manifest and the
 * old content of replaced files, beside a small file of limits. PendingJob gathers changes in a
 * folder with a random pending name; Stage writes the manifest there, and Commit renames the
 * folder to its number, which puts the job in the history. HistoryStore reads numbered folders
 * back, refuses entries that fail its checks, adopts finished pending ones and prunes to the
 * limits. Staging must come before the game files change, so that a stopped job can still be
 * adopted; pruning needs the folder's lock held by the caller.
 */
#include "history/history_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <set>
#include <tuple>

#include "gamefolder/game_path.h"
#include "history/history_texts.h"
#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"

namespace history {

namespace {

constexpr char kManifestFile[] = "manifest";
// Lies in the history folder itself. It has neither the pending nor the dropping prefix, so the
// cleaning in Prune passes it by.
constexpr char kLimitsFile[] = "limits";
constexpr char kJobPrefix[] = "job-";
// Padding to a fixed width makes name order the same as number order, which Jobs relies on:
// job-000009 sorts before job-000010.
constexpr int kJobDigits = 6;
// A job folder half made by a stopped job, or one being dropped: removed by the next prune.
constexpr char kPendingPrefix[] = ".pending-";
// A job being dropped is renamed to this prefix first. From then on NumberOfFolder gives 0 for it
// and no reader takes it for a job.
constexpr char kDroppingPrefix[] = ".dropping-";
// 1048576 bytes: a large file is copied in blocks of this size and not held in memory whole.
constexpr qint64 kCopyBlockBytes = 1 << 20;
// Ample for the two short lines SetLimits writes; a larger file makes Limits fall back to the
// defaults.
constexpr qint64 kMostLimitsBytes = 1024;
// The game folder's saves lie in its "save" folder.
constexpr char kSaveFolder[] = "save";

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// Uses stat and not lstat because the game folder may be reached through a /proc/self/fd link, and
// the folder's owner is wanted, not the link's. On failure it gives uid_t(-1), which is no real
// user, so Untrusted then accepts the current user's entries alone.
uid_t OwnerOf(const QString& path) {
    struct stat st {};
    return ::stat(Native(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

// A user id without an entry in the user database is given as its number.
QString UserName() {
    const struct passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
}

// 48 random bits in base 36, so at most ten characters after the prefix. A clash is not looked for
// here: mkdir or O_EXCL reports it when the name is used.
QString RandomName(const char* prefix) {
    return QLatin1String(prefix) +
           QString::number(QRandomGenerator::global()->generate64() & 0xFFFFFFFFFFFF, 36);
}

// A new or renamed entry is sure to survive a power cut once its folder is synced too, not just
// the file. This is best effort: a folder that cannot be opened or synced raises no error.
void SyncFolder(const QString& folder) {
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    std::ignore = ::fsync(fd);
    ::close(fd);
}

// Declared ahead because MakeFolder needs it; the default for `seen` stands here and may not be
// repeated at the definition.
QString Untrusted(const QString& path, bool folder, uid_t gameOwner, struct stat* seen = nullptr);

// A folder of the history made where it is missing, never through a link: what stands there must
// be a real folder of the user or of the game folder's owner.
void MakeFolder(const QString& path, uid_t gameOwner) {
    // An entry that already exists is no error yet: the check below decides whether it is a folder
    // that may be used.
    if (::mkdir(Native(path).constData(), 0755) != 0 && errno != EEXIST)
        platform::ThrowCannotCreate(path, platform::SystemReason(errno));
    if (const QString why = Untrusted(path, true, gameOwner); !why.isEmpty())
        platform::ThrowCannotCreate(path, why);
}

// Whether this entry of the history is what these tools make: a real folder or file (no link) of
// the user or of the game folder's owner. Gives why not, or an empty text.
QString Untrusted(const QString& path, bool folder, uid_t gameOwner, struct stat* seen) {
    // lstat looks at the entry itself. With stat a link would be judged by what it points to and
    // would pass.
    struct stat st {};
    if (::lstat(Native(path).constData(), &st) != 0) return platform::SystemReason(errno);
    // Filled before the checks, so a caller may read it after a refusal too, but not when lstat
    // itself failed.
    if (seen) *seen = st;
    if (S_ISLNK(st.st_mode)) return HistoryTexts::tr("it is a symbolic link");
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        return folder ? HistoryTexts::tr("it is not a folder")
                      : HistoryTexts::tr("it is not a regular file");
    // With a game folder owned by user 1000 and the program run as 1001, entries of both pass and
    // one of user 1002 is refused.
    if (st.st_uid != ::geteuid() && st.st_uid != gameOwner) {
        return HistoryTexts::tr(
                   "it belongs to user %1, who is neither you nor the game folder's "
                   "owner")
            .arg(st.st_uid);
    }
    return {};
}

// Reads a whole small file or throws. O_NOFOLLOW refuses a link even if the entry changed after
// Untrusted looked at it, and O_NONBLOCK keeps the open from waiting should a pipe stand there.
std::string ReadBounded(const QString& path, qint64 most) {
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw platform::Error(platform::SystemReason(errno));
    QFile file;
    // Once this succeeds the QFile closes the descriptor; until then it must be closed by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw platform::Error(file.errorString());
    }
    // Asks for one byte more than allowed, so that a file over the limit shows itself: with a
    // limit of 1024, a result of 1025 bytes means too large.
    const QByteArray bytes = file.read(most + 1);
    if (bytes.size() > most) throw platform::Error(HistoryTexts::tr("it is too large"));
    return bytes.toStdString();
}

// The number a job folder's name gives, or 0.
int NumberOfFolder(const QString& name) {
    // Exactly six digits count: job-000012 gives 12, while job-12 and job-000000 give 0, which
    // callers read as "not a job".
    static const QRegularExpression pattern(
        QStringLiteral("^%1([0-9]{%2})$").arg(QLatin1String(kJobPrefix)).arg(kJobDigits));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// The reverse of NumberOfFolder: 12 gives job-000012.
QString FolderOfNumber(int number) {
    return QLatin1String(kJobPrefix) +
           QStringLiteral("%1").arg(number, kJobDigits, 10, QChar(u'0'));
}

// Removes a folder of the history and the files in it (it holds no folders).
void RemoveJobFolder(const QString& folder) {
    // Unlinking a kept file takes away this name of it; content that has another hard link lives
    // on. Failures are passed over, and rmdir then leaves a folder that is not empty.
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ::unlink(Native(dir.filePath(name)).constData());
    ::rmdir(Native(folder).constData());
}

// Creates the file and returns once its content is on the disk. O_EXCL makes an existing name an
// error, so nothing is written over; the name itself is durable after the caller syncs the folder.
void WriteDurably(const QString& path, const std::string& bytes) {
    const int fd = ::open(Native(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) platform::ThrowCannotCreate(path, platform::SystemReason(errno));
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        // A signal may interrupt a write before it took anything: tried again with the same bytes.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // errno is saved first, as close may change it. A write that takes no bytes without an
            // error is treated as a full disk, since trying again could loop for ever.
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            platform::ThrowCannotCreate(path, platform::SystemReason(err));
        }
        // A write may take fewer bytes than asked: if 60 of 100 went out, the next round sends the
        // last 40.
        rest.remove_prefix(std::size_t(n));
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        platform::ThrowCannotCreate(path, platform::SystemReason(err));
    }
    ::close(fd);
}

// A copy of an open file with its permission bits, for a file system without hard links.
void CopyFile(int sourceFd, const QString& from, const QString& to) {
    // Takes over `sourceFd`: the QFile closes it on every way out after a successful open, and the
    // failure branch closes it by hand.
    QFile source;
    if (!source.open(sourceFd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(sourceFd);
        platform::ThrowCannotOpen(from, source.errorString());
    }
    struct stat st {};
    ::fstat(source.handle(), &st);
    // Only the nine permission bits are carried over, and the process's umask may still take some
    // away.
    const int fd = ::open(Native(to).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777);
    if (fd < 0) platform::ThrowCannotCreate(to, platform::SystemReason(errno));
    std::string block(std::size_t(kCopyBlockBytes), '\0');
    int err = 0;
    for (;;) {
        const qint64 n = source.read(block.data(), kCopyBlockBytes);
        // QFile's read gives no errno of its own to rely on, so a failed read is reported as a
        // general input/output error.
        if (n < 0) err = EIO;
        if (n <= 0) break;
        std::string_view rest(block.data(), std::size_t(n));
        while (!rest.empty() && err == 0) {
            const ssize_t w = ::write(fd, rest.data(), rest.size());
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0)
                err = w < 0 ? errno : ENOSPC;
            else
                rest.remove_prefix(std::size_t(w));
        }
        // Leaves the outer loop after a failed write, which the inner loop could only end for
        // itself.
        if (err != 0) break;
    }
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    ::close(fd);
    // A partial copy is removed, so that the job folder holds no incomplete old content and the
    // name is free again.
    if (err != 0) {
        ::unlink(Native(to).constData());
        platform::ThrowCannotCreate(to, platform::SystemReason(err));
    }
}

// Puts the later patch's bytes over the earlier ones: the first old byte and the last new byte of
// each offset stay.
void MergePatches(std::vector<BytePatch>& into, const std::vector<BytePatch>& later) {
    // Example: a byte at offset 100 goes from AE to 2E and a later commit makes it 8D. The merged
    // patch says AE to 8D, so an undo returns to the state before the job.
    for (const BytePatch& patch : later) {
        const auto same = std::ranges::find(into, patch.offset, &BytePatch::offset);
        if (same != into.end() && same->oldBytes.size() == patch.oldBytes.size())
            same->newBytes = patch.newBytes;
        else
            into.push_back(patch);
    }
    std::ranges::sort(into, {}, &BytePatch::offset);
}

}  // namespace

// `gameFolder` is the path used to reach the files and `shownAs` the one put in messages; an empty
// `shownAs` means both are the same. shownAs_ may be set from gameFolder_, so gameFolder_ must be
// declared first in the class. absoluteFilePath does not resolve links, so a /proc/self/fd path
// stays as given.
HistoryStore::HistoryStore(QString gameFolder, GameFileRule isGameFile, QString shownAs)
    : gameFolder_(QFileInfo(gameFolder).absoluteFilePath()),
      isGameFile_(std::move(isGameFile)),
      shownAs_(shownAs.isEmpty() ? gameFolder_ : QFileInfo(shownAs).absoluteFilePath()) {}

QString HistoryStore::Shown(const QString& path) const {
    if (!path.startsWith(gameFolder_)) return path;
    return shownAs_ + path.mid(gameFolder_.size());
}

QString HistoryStore::HistoryPath() const {
    return QDir(gameFolder_).filePath(QLatin1String(kHistoryFolder));
}

// Checks from the outside in, the folder, then the manifest, then each kept file, and throws the
// first reason found. The number is not compared with the folder's name here, because AdoptStopped
// also reads pending folders, whose names carry none.
StoredJob HistoryStore::ReadJobFolder(const QString& folder, uid_t gameOwner) const {
    StoredJob job;
    job.folder = folder;
    // Sizes are counted once per inode, so two names of the same file within a job do not add up
    // twice.
    std::set<ino_t> counted;
    const auto count = [&](const struct stat& file) {
        if (counted.insert(file.st_ino).second) job.bytes += file.st_size;
    };
    if (const QString why = Untrusted(folder, true, gameOwner); !why.isEmpty())
        throw platform::Error(why);
    const QString manifestPath = QDir(folder).filePath(QLatin1String(kManifestFile));
    struct stat manifestStat {};
    if (const QString why = Untrusted(manifestPath, false, gameOwner, &manifestStat);
        !why.isEmpty())
        throw platform::Error(HistoryTexts::tr("its manifest: %1").arg(why));
    count(manifestStat);
    // The store's own rule on game files goes along, so that the parser can judge the paths the
    // manifest names.
    job.manifest = ParseManifest(ReadBounded(manifestPath, kMostManifestBytes), isGameFile_);
    for (const FileChange& file : job.manifest.files) {
        // Created and patched files have no old copy in the folder, so there is nothing to check
        // or count for them.
        if (file.kept.isEmpty()) continue;
        struct stat keptStat {};
        const QString kept = QDir(folder).filePath(file.kept);
        if (const QString why = Untrusted(kept, false, gameOwner, &keptStat); !why.isEmpty())
            throw platform::Error(HistoryTexts::tr("its kept file \"%1\": %2").arg(file.kept, why));
        count(keptStat);
    }
    return job;
}

// Gives the readable jobs, oldest first. An entry that fails a check goes into `refused` with its
// reason, or is left out silently when the caller passes no list, as Prune does.
std::vector<StoredJob> HistoryStore::Jobs(std::vector<RefusedEntry>* refused) const {
    std::vector<StoredJob> jobs;
    const uid_t gameOwner = OwnerOf(gameFolder_);
    const auto refuse = [&](const QString& path, const QString& why) {
        if (refused) refused->push_back({path, why});
    };
    const QString state = QDir(gameFolder_).filePath(QLatin1String(kStateFolder));
    const QString historyPath = HistoryPath();
    struct stat st {};
    if (::lstat(Native(state).constData(), &st) != 0) return jobs;  // no history yet
    for (const QString& folder : {state, historyPath}) {
        // A state folder without a history folder in it is also just an empty history, not a
        // refusal.
        if (::lstat(Native(folder).constData(), &st) != 0 && folder == historyPath) return jobs;
        if (const QString why = Untrusted(folder, true, gameOwner); !why.isEmpty()) {
            refuse(folder, why);
            return jobs;
        }
    }
    const QDir history(historyPath);
    // System entries are listed too, so a broken link with a job's name is refused openly instead
    // of being overlooked.
    for (const QString& name : history.entryList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const int number = NumberOfFolder(name);
        if (number == 0) continue;  // ours to clean or not ours at all: never read as a job
        const QString folder = history.filePath(name);
        StoredJob job;
        try {
            job = ReadJobFolder(folder, gameOwner);
            // A job folder renamed or copied to another number is refused: later jobs point to
            // their targets by number, so name and manifest must agree.
            if (job.manifest.number != number)
                throw platform::Error(
                    HistoryTexts::tr("its manifest names job %1").arg(job.manifest.number));
        } catch (const platform::Error& error) {
            refuse(folder, error.Text());
            continue;
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

// For callers that act on the history: where Jobs goes on without a refused entry, this throws and
// names the first one, since a missing job would change what the others mean.
std::vector<StoredJob> HistoryStore::TrustedJobs() const {
    std::vector<RefusedEntry> refused;
    std::vector<StoredJob> jobs = Jobs(&refused);
    if (!refused.empty()) {
        throw platform::Error(
            HistoryTexts::tr("\"%1\" is not a part of the history these tools write (%2), so the "
                             "history was not acted on. Look at it, and remove it if nothing of "
                             "yours needs it")
                .arg(platform::FullPath(Shown(refused.front().path)), refused.front().why));
    }
    return jobs;
}

// Counts by names and not by manifests, so a refused folder keeps its number too: with job-000003
// and job-000007 the next is 8. An empty or missing history gives 1.
int HistoryStore::NextNumber() const {
    int most = 0;
    for (const QString& name :
         QDir(HistoryPath())
             .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        most = std::max(most, NumberOfFolder(name));
    return most + 1;
}

// Gives the defaults when the file is missing, refused, too large or malformed; this never throws
// for a bad file.
HistoryLimits HistoryStore::Limits() const {
    HistoryLimits limits;
    const QString path = QDir(HistoryPath()).filePath(QLatin1String(kLimitsFile));
    if (!Untrusted(path, false, OwnerOf(gameFolder_)).isEmpty()) return limits;
    try {
        // The line breaks become single spaces, so the two lines "jobs 5" and "bytes 1000" give
        // the four words jobs, 5, bytes, 1000.
        const QList<QByteArray> words =
            QByteArray::fromStdString(ReadBounded(path, kMostLimitsBytes)).simplified().split(' ');
        bool jobsOk = false;
        bool bytesOk = false;
        if (words.size() == 4 && words[0] == "jobs" && words[2] == "bytes") {
            const int jobs = words[1].toInt(&jobsOk);
            const qint64 bytes = words[3].toLongLong(&bytesOk);
            // Taken both or not at all: one bad number leaves both defaults standing.
            if (jobsOk && bytesOk && jobs >= 1 && bytes >= 0) limits = {jobs, bytes};
        }
    } catch (const platform::Error&) {
    }
    return limits;
}

void HistoryStore::SetLimits(const HistoryLimits& limits) {
    const uid_t gameOwner = OwnerOf(gameFolder_);
    // The state folder comes before the history folder, in the same order in which Jobs checks
    // them.
    MakeFolder(QDir(gameFolder_).filePath(QLatin1String(kStateFolder)), gameOwner);
    MakeFolder(HistoryPath(), gameOwner);
    const QDir history(HistoryPath());
    const QString path = history.filePath(QLatin1String(kLimitsFile));
    // Has the pending prefix, so a scratch file left by a stop is cleared by the next prune.
    const QString scratch = history.filePath(RandomName(kPendingPrefix));
    WriteDurably(scratch, "jobs " + std::to_string(limits.jobs) + "\nbytes " +
                              std::to_string(limits.bytes) + '\n');
    // The rename swaps the file in one step: a reader finds the old limits or the new ones, never
    // half of them.
    if (::rename(Native(scratch).constData(), Native(path).constData()) != 0) {
        const int err = errno;
        ::unlink(Native(scratch).constData());
        platform::ThrowCannotCreate(path, platform::SystemReason(err));
    }
    SyncFolder(HistoryPath());
    // The new limits take effect at once, and the oldest jobs may go here already.
    Prune();
}

// Brings into the history each pending job whose manifest is complete and whose files all hold
// what the job meant to leave. A job that did not get that far is left for Prune to remove.
void HistoryStore::AdoptStopped() {
    const QDir history(HistoryPath());
    if (!history.exists()) return;
    const uid_t gameOwner = OwnerOf(gameFolder_);
    bool adopted = false;
    for (const QString& name :
         history.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(QLatin1String(kPendingPrefix))) continue;
        const QString folder = history.filePath(name);
        try {
            // Read as a named job would be, so that what is adopted is trusted as the rest.
            const JobManifest manifest = ReadJobFolder(folder, gameOwner).manifest;
            // Each file's digest now must equal the one recorded as `after`; a missing file
            // digests to an empty text. A manifest without files is not adopted, since all_of is
            // true for an empty list.
            const bool done =
                !manifest.files.empty() && std::ranges::all_of(manifest.files, [&](const auto& f) {
                    return FileDigest(PathInGame(gameFolder_, f.path)) == f.after;
                });
            const QString named = history.filePath(FolderOfNumber(manifest.number));
            struct stat st {};
            // The number may have been given to another job since, so the name must be free; an
            // existing job is not replaced.
            if (done && manifest.number > 0 && ::lstat(Native(named).constData(), &st) != 0 &&
                ::rename(Native(folder).constData(), Native(named).constData()) == 0)
                adopted = true;
        } catch (const platform::Error&) {
            // Half written, or not ours to read: the next prune removes it.
        }
    }
    if (adopted) SyncFolder(HistoryPath());
}

// Adopts what can be adopted, removes leftovers, then drops jobs over the limits. The caller must
// hold the folder's lock: a live job's pending folder looks just like a leftover.
void HistoryStore::Prune() {
    const QDir history(HistoryPath());
    if (!history.exists()) return;
    AdoptStopped();  // before what a stopped job left goes
    const uid_t gameOwner = OwnerOf(gameFolder_);
    // What a stopped job left half made, or half dropped; the caller holds the folder's lock, so
    // no live job is writing it.
    for (const QString& name :
         history.entryList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!name.startsWith(QLatin1String(kPendingPrefix)) &&
            !name.startsWith(QLatin1String(kDroppingPrefix)))
            continue;
        const QString path = history.filePath(name);
        struct stat st {};
        if (::lstat(Native(path).constData(), &st) != 0) continue;
        // A link or an entry of some other user is left where it is, even with one of these
        // prefixes.
        if (S_ISLNK(st.st_mode) || (st.st_uid != ::geteuid() && st.st_uid != gameOwner)) continue;
        if (S_ISDIR(st.st_mode))
            RemoveJobFolder(path);
        else if (S_ISREG(st.st_mode))
            ::unlink(Native(path).constData());
    }
    // Refused folders are not in this list, so they neither count towards the limits nor get
    // dropped.
    const std::vector<StoredJob> jobs = Jobs();
    std::vector<std::pair<int, std::int64_t>> sizes;
    for (const StoredJob& job : jobs) sizes.emplace_back(job.manifest.number, job.bytes);
    for (const int number : JobsToDrop(sizes, Limits())) {
        // Out of the history in one rename first, so a stopped drop never leaves half a job.
        const QString folder = history.filePath(FolderOfNumber(number));
        const QString dropping = history.filePath(RandomName(kDroppingPrefix));
        if (::rename(Native(folder).constData(), Native(dropping).constData()) == 0)
            RemoveJobFolder(dropping);
    }
    SyncFolder(HistoryPath());
}

// Makes the pending folder right away, so that old files can be kept before the manifest is
// written. It lies in the history folder, so the rename in Commit is a plain move between
// neighbours.
PendingJob::PendingJob(HistoryStore& store, QString program, QString what, JobKind kind, int target)
    : store_(store) {
    manifest_.program = std::move(program);
    manifest_.what = std::move(what);
    manifest_.time = QDateTime::currentDateTimeUtc();
    manifest_.uid = qint64(::geteuid());
    manifest_.user = UserName();
    manifest_.kind = kind;
    manifest_.target = target;
    const uid_t gameOwner = OwnerOf(store_.GameFolder());
    MakeFolder(QDir(store_.GameFolder()).filePath(QLatin1String(kStateFolder)), gameOwner);
    MakeFolder(store_.HistoryPath(), gameOwner);
    folder_ = QDir(store_.HistoryPath()).filePath(RandomName(kPendingPrefix));
    if (::mkdir(Native(folder_).constData(), 0755) != 0)
        platform::ThrowCannotCreate(folder_, platform::SystemReason(errno));
}

// A job that was never committed leaves nothing behind; a committed one belongs to the history and
// stays.
PendingJob::~PendingJob() {
    if (!committed_) Discard();
}

void PendingJob::Discard() { RemoveJobFolder(folder_); }

// Points into manifest_.files, so the result must not be used after something is added to that
// list.
FileChange* PendingJob::Noted(const QString& path) {
    const auto found = std::ranges::find(manifest_.files, path, &FileChange::path);
    return found == manifest_.files.end() ? nullptr : &*found;
}

// AT_FDCWD makes a relative `currentPath` count from the working directory; an absolute one is
// used as it is.
void PendingJob::KeepReplaced(const QString& path, const QString& currentPath,
                              const QByteArray& before, const QByteArray& after) {
    KeepReplacedAt(path, AT_FDCWD, Native(currentPath).toStdString(), before, after);
}

// `path` is the name for the manifest, while `folderFd` and `name` say where the old content lies
// now. Call this while that content is still there.
void PendingJob::KeepReplacedAt(const QString& path, int folderFd, const std::string& name,
                                const QByteArray& before, const QByteArray& after) {
    // The manifest on the disk no longer matches, so the next Commit has to write it again.
    staged_ = false;
    // A file the job changed before keeps what it held before the job.
    if (FileChange* noted = Noted(path)) {
        // Example: a file goes from A to B and then to C in one job. The entry keeps `before` A
        // with its old copy, and `after` becomes C.
        noted->after = after;
        return;
    }
    FileChange file;
    file.path = path;
    file.before = before;
    file.after = after;
    // Numbered by position in the list: with two files noted already, the third is kept as old-3.
    file.kept = QStringLiteral("old-%1").arg(manifest_.files.size() + 1);
    const QString kept = QDir(folder_).filePath(file.kept);
    // The old file stays as it is, under a second name: nothing is copied where links work.
    if (::linkat(folderFd, name.c_str(), AT_FDCWD, Native(kept).constData(), 0) != 0) {
        // Other link errors lead to a copy, but a name already taken would stop the copy as well,
        // so it is reported at once.
        if (errno == EEXIST) platform::ThrowCannotCreate(kept, platform::SystemReason(errno));
        const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) platform::ThrowCannotOpen(path, platform::SystemReason(errno));
        CopyFile(fd, path, kept);
    }
    // Added after the content is kept: if a link or copy throws, the manifest does not name a file
    // that is not there.
    manifest_.files.push_back(std::move(file));
}

// An empty `before` marks a file that did not exist before the job, and nothing is kept for it.
void PendingJob::NoteCreated(const QString& path, const QByteArray& after) {
    staged_ = false;
    if (FileChange* noted = Noted(path)) {
        noted->after = after;
        return;
    }
    manifest_.files.push_back({path, {}, after, {}, {}});
}

// Keeps just the changed bytes. For a file the job created there is no old content to return to,
// so a later patch updates `after` and adds no patches.
void PendingJob::NotePatched(const QString& path, const QByteArray& before, const QByteArray& after,
                             std::vector<BytePatch> patches) {
    staged_ = false;
    if (FileChange* noted = Noted(path)) {
        noted->after = after;
        // A file replaced earlier in the job keeps its old content whole: that covers the patch.
        if (noted->kept.isEmpty() && !noted->before.isEmpty())
            MergePatches(noted->patches, patches);
        return;
    }
    std::ranges::sort(patches, {}, &BytePatch::offset);
    manifest_.files.push_back({path, before, after, {}, std::move(patches)});
}

void PendingJob::Stage() {
    // A named job's manifest changes only at a commit: what it names must stand.
    if (committed_) return;
    // Given once and kept through later stages, so the number written in the manifest is the one
    // Commit uses for the folder's name.
    if (manifest_.number == 0) manifest_.number = store_.NextNumber();
    // Written in place: until the folder is named only the next job's adoption reads it, and a
    // torn one is not adopted.
    WriteDurably(QDir(folder_).filePath(QLatin1String(kManifestFile)), ManifestText(manifest_));
    SyncFolder(folder_);
    staged_ = true;
}

// Takes the list back to `files`, the state before the commit that was abandoned. If old-1 and
// old-2 were kept and `files` names just old-1, old-2 is unlinked.
void PendingJob::Restore(std::vector<FileChange> files) {
    // The old copies kept for the commit that was put back.
    for (const FileChange& file : manifest_.files)
        if (!file.kept.isEmpty() &&
            std::ranges::none_of(files, [&](const FileChange& f) { return f.kept == file.kept; }))
            ::unlink(Native(QDir(folder_).filePath(file.kept)).constData());
    manifest_.files = std::move(files);
    staged_ = false;
}

// The first call renames the pending folder to its number, staging it first if needed. Later calls
// replace the manifest if something was noted since, and otherwise change nothing in the job. The
// same number comes back each time.
int PendingJob::Commit() {
    const QDir history(store_.HistoryPath());
    if (!committed_) {
        if (!staged_) Stage();
        const QString named = history.filePath(FolderOfNumber(manifest_.number));
        if (::rename(Native(folder_).constData(), Native(named).constData()) != 0)
            platform::ThrowCannotCreate(named, platform::SystemReason(errno));
        // The folder has moved: old files kept by later commits of this job must go to the new
        // place.
        folder_ = named;
        committed_ = true;
    } else if (!staged_) {
        // A later commit of the same job: its manifest is replaced whole.
        const QString manifest = QDir(folder_).filePath(QLatin1String(kManifestFile));
        // The new manifest is written whole beside the jobs and then renamed over the old one, so
        // a stop in between leaves the job with its earlier manifest.
        const QString scratch = history.filePath(RandomName(kPendingPrefix));
        WriteDurably(scratch, ManifestText(manifest_));
        if (::rename(Native(scratch).constData(), Native(manifest).constData()) != 0) {
            const int err = errno;
            ::unlink(Native(scratch).constData());
            platform::ThrowCannotCreate(manifest, platform::SystemReason(err));
        }
        SyncFolder(folder_);
    }
    staged_ = true;
    SyncFolder(store_.HistoryPath());
    return manifest_.number;
}

// Says which paths a manifest may name: absolute ones, a fixed set of game files, and files
// directly in the save folder. Case is ignored, so FF7.EXE and ff7.exe are the same.
bool IsGameFile(const QString& path) {
    if (path.startsWith(u'/')) return true;  // a save the user chose elsewhere, or a table there
    const QString lower = path.toLower();
    // Built on the first call and reused. Backslashes become slashes, since manifest paths are
    // written with slashes.
    static const QStringList names = [] {
        QStringList list;
        for (const char* name :
             {gamefolder::kTableFile, gamefolder::kSheetAFile, gamefolder::kSheetBFile,
              gamefolder::kExecutableFile, gamefolder::kMenuArchiveFile, gamefolder::kSettingsFile,
              gamefolder::kSheetRecordFile})
            list << QString::fromLatin1(name).replace(u'\\', u'/').toLower();
        return list;
    }();
    if (names.contains(lower)) return true;
    const QStringList parts = lower.split(u'/');
    // Exactly two parts: save/slot1 passes, save/old/slot1 does not.
    return parts.size() == 2 && parts[0] == QLatin1String(kSaveFolder);
}

// With the game folder /g, /g/data/x becomes data/x, while /other/x stays absolute. The test looks
// for "../" with its slash, so a file in the folder whose name merely begins with two dots remains
// relative.
QString ManifestPath(const QString& gameFolder, const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    const QString relative = QDir(QFileInfo(gameFolder).absoluteFilePath()).relativeFilePath(full);
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") ||
        QDir::isAbsolutePath(relative))
        return QDir::cleanPath(full);
    return relative;
}

// The way back from ManifestPath: a relative path is joined to the game folder, an absolute one is
// returned as it is.
QString PathInGame(const QString& gameFolder, const QString& manifestPath) {
    return QDir::isAbsolutePath(manifestPath) ? manifestPath
                                              : QDir(gameFolder).filePath(manifestPath);
}

// Leads to the folder that was opened, even if its name has changed since. It holds in this
// process alone and while the descriptor is open.
QString DescriptorPath(int folderFd) { return QStringLiteral("/proc/self/fd/%1").arg(folderFd); }

// SHA-256 as 64 hex digits, or an empty result for a missing file. An empty file still gives 64
// digits, so the two cannot be confused. A file that exists but cannot be read throws.
QByteArray FileDigest(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly)) platform::ThrowCannotOpen(path, file.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) platform::ThrowCannotOpen(path, file.errorString());
    return hash.result().toHex();
}

}  // namespace history
