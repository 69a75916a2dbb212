/*
 * Walks paths part by part on descriptors, so a job learns which folder and file a name really
 * reaches and which links were passed on the way. Open turns a folder path into an entry of the
 * shared State, and Output does the same for a file to be written, applying the link ownership
 * rule. Both find known folders again by device and inode, so one folder has one entry however it
 * was reached. Begin comes after the outputs are declared: it locks the folders in a fixed order,
 * then runs recovery in them. Reads go through the stored descriptors, and a process-wide set of
 * held folders keeps two sessions of this program apart.
 */
#include "platform/session/folder_session.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <deque>
#include <mutex>
#include <set>
#include <tuple>

#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"
#include "platform/platform_texts.h"
#include "platform/precondition.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"
#include "platform/session/session_state.h"

namespace platform {

namespace {

// As many links as the system itself follows before it gives up (ELOOP).
constexpr int kMostLinks = 40;
// How often a walk looks again at a part that another process replaced meanwhile.
constexpr int kMostChanges = 40;
// With the 62 letters and digits of TemporaryName, six places give 62^6, about 56.8 billion names.
constexpr int kRandomLetters = 6;
// The name a temporary stands in for is cut to keep the whole name within 255 bytes.
constexpr std::size_t kMostTargetNameBytes = 200;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString UserName(uid_t uid) {
    // getpwuid returns storage that a later call may overwrite, so the name is copied into a
    // QString at once; one message can ask for two users. A uid without an account is shown as its
    // number.
    const struct passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

// One part of a path to walk; the parts a job names are matched letter case aside, a link's are
// taken as written.
struct Part {
    std::string name;
    bool anyCase = false;
};

std::deque<Part> PartsOf(const QByteArray& path, char separator, bool anyCase) {
    std::deque<Part> parts;
    // Empty pieces and "." name no step: "data//./x" gives "data" and "x". A ".." is kept, because
    // where it leads depends on the links before it, which Walk alone knows.
    for (const QByteArray& piece : path.split(separator))
        if (!piece.isEmpty() && piece != ".") parts.push_back({piece.toStdString(), anyCase});
    return parts;
}

// The entry of a folder a part names: itself where it stands, else the one entry whose name
// matches letter case aside (the game's names come from a file system that ignores case).
std::string MatchEntry(Env& env, int folder, const Part& part) {
    struct stat st {};
    if (!part.anyCase || env.StatAt(folder, part.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return part.name;
    // Opened anew because the folder's own descriptor may be one that can only be entered, and
    // listing needs read permission. Where that is refused, the name goes back as written and the
    // caller's own look at it decides.
    const int listed = env.OpenAt(folder, ".", O_RDONLY | O_DIRECTORY);
    if (listed < 0) return part.name;
    QDir dir(RealPathOf(listed));
    env.Close(listed);
    const QString wanted = QFile::decodeName(QByteArray::fromStdString(part.name));
    // Hidden and System are asked for so that dot files and broken links are matched too. If
    // several entries differ only in letter case, the first one listed wins; an exact match has
    // already returned above.
    for (const QString& entry :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return QFile::encodeName(entry).toStdString();
    // Nothing matched, so a file created later gets the letter case the caller wrote.
    return part.name;
}

// A folder opened to be read where it may be, else only to be entered.
int OpenFolderAt(Env& env, int at, const char* name, bool& pathOnly) {
    int fd = env.OpenAt(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    pathOnly = false;
    // A folder with search but no read permission, such as mode 0711 seen by another user, refuses
    // O_RDONLY but can still be opened with O_PATH. Such a descriptor serves as a base for further
    // calls but cannot be listed or synced, hence pathOnly.
    if (fd < 0 && errno == EACCES) {
        fd = env.OpenAt(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW);
        pathOnly = fd >= 0;
    }
    return fd;
}

// Where a walk ended: the folder it ended in and the last part's name there, with what stands
// there and every link it passed.
struct Walked {
    Descriptor folder;
    // The folder descriptor was opened with O_PATH; this must travel with it, since Walk reopens
    // the folder by it and SyncFolder skips such folders.
    bool pathOnly = false;
    std::string name;  // empty when the walk ended at the folder itself
    bool exists = false;
    struct stat st {};
    // In the order they were passed; refusals in Output name the first, the one the caller's own
    // path ran into.
    std::vector<LinkSeen> links;
    int error = 0;  // a system error on the way
    QString failedAt;
    QString named;  // the parts the job named, as they were matched
};

// Walks the parts from a folder, one by one, never letting the system follow a link: each link is
// read and its text walked in its place, and noted. With `toFolder` the last part is entered too.
Walked Walk(Env& env, int start, bool startPathOnly, const QString& shownFrom,
            std::deque<Part> parts, bool toFolder) {
    Walked walked;
    // The walk opens its own descriptor of the starting folder, so it can replace and close it
    // while the caller's stays open.
    walked.folder =
        Descriptor(env, env.OpenAt(start, ".", (startPathOnly ? O_PATH : O_RDONLY) | O_DIRECTORY));
    walked.pathOnly = startPathOnly;
    QString shown = shownFrom;
    int links = 0;
    int changes = 0;  // parts replaced between being looked at and being entered or read
    while (!parts.empty()) {
        const Part part = parts.front();
        parts.pop_front();
        const bool last = parts.empty();
        const std::string name = MatchEntry(env, walked.folder.get(), part);
        // Kept so that a part put back for another look is not added to the name twice.
        const QString namedBefore = walked.named;
        // Only parts the job named count here, not those from a link's text: "DATA\MENU" standing
        // on disk as "data/Menu" gives "data/Menu".
        if (part.anyCase)
            walked.named = walked.named.isEmpty()
                               ? QFile::decodeName(QByteArray::fromStdString(name))
                               : walked.named + QLatin1Char('/') +
                                     QFile::decodeName(QByteArray::fromStdString(name));
        const QString here =
            shown.isEmpty()
                ? QFile::decodeName(QByteArray::fromStdString(name))
                : QDir(shown).filePath(QFile::decodeName(QByteArray::fromStdString(name)));
        struct stat st {};
        if (env.StatAt(walked.folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // A missing last part is a result, not an error: the name is set and exists stays
            // false, so that Output can plan a new file. A missing part further up, or a missing
            // folder when toFolder is set, is an error.
            if (errno == ENOENT && last && !toFolder) {
                walked.name = name;
                return walked;
            }
            walked.error = errno;
            walked.failedAt = here;
            return walked;
        }
        if (S_ISLNK(st.st_mode)) {
            // Counts the links of the whole walk, not their nesting, so two links that point at
            // each other end here with ELOOP after the fortieth.
            if (++links > kMostLinks) {
                walked.error = ELOOP;
                walked.failedAt = here;
                return walked;
            }
            std::vector<char> text(4096);
            const ssize_t n =
                env.ReadLinkAt(walked.folder.get(), name.c_str(), text.data(), text.size());
            // Replaced by something else since it was looked at: looked at again.
            if (n < 0 && (errno == EINVAL || errno == ENOENT) && ++changes <= kMostChanges) {
                parts.push_front(part);
                walked.named = namedBefore;
                // The same part is counted again on the next round; taking it back leaves the
                // number of changes as the limit on these retries.
                --links;
                continue;
            }
            // A text that fills the whole buffer may have been cut, and walking a cut path could
            // end at another file, so it counts as too long.
            if (n < 0 || std::size_t(n) >= text.size()) {
                walked.error = n < 0 ? errno : ENAMETOOLONG;
                walked.failedAt = here;
                return walked;
            }
            const QByteArray target(text.data(), qsizetype(n));
            walked.links.push_back({here, st.st_uid, QFile::decodeName(target)});
            std::deque<Part> linked = PartsOf(target, '/', false);
            // The link's parts go before what is left: with "b" still to walk, a link to "../x"
            // leaves "..", "x", "b". They are matched exactly as written, since PartsOf got false.
            parts.insert(parts.begin(), linked.begin(), linked.end());
            // An absolute text starts again from the root. A relative one starts in the folder
            // that holds the link, which walked.folder still is, so only the shown path is set
            // back to that folder.
            if (target.startsWith('/')) {
                walked.folder = Descriptor(env, env.OpenAt(AT_FDCWD, "/", O_RDONLY | O_DIRECTORY));
                walked.pathOnly = false;
                shown = QStringLiteral("/");
            } else {
                shown = QFileInfo(here).path();
            }
            if (parts.empty() && !toFolder) {
                // A link to its own folder ("." or "dir/"): the folder itself stands there.
                walked.error = EISDIR;
                walked.failedAt = here;
                return walked;
            }
            continue;
        }
        // Taken from the descriptor reached so far, so after a link it means the parent of the
        // folder the link led to, not of the folder holding the link.
        if (name == "..") {
            bool pathOnly = false;
            walked.folder = Descriptor(env, OpenFolderAt(env, walked.folder.get(), "..", pathOnly));
            walked.pathOnly = pathOnly;
            shown = QFileInfo(shown).path();
            continue;
        }
        // Links have been handled above, so what is reported here is never a link itself.
        if (last && !toFolder) {
            walked.name = name;
            walked.exists = true;
            walked.st = st;
            return walked;
        }
        if (!S_ISDIR(st.st_mode)) {
            walked.error = ENOTDIR;
            walked.failedAt = here;
            return walked;
        }
        bool pathOnly = false;
        Descriptor next(env, OpenFolderAt(env, walked.folder.get(), name.c_str(), pathOnly));
        // The part was a folder when looked at but is now a link, another kind of entry or gone.
        // It is put back rather than failed, so that a link that took its place is read and noted
        // like any other. Past the limit, the last error is reported.
        if (!next && (errno == ELOOP || errno == ENOTDIR || errno == ENOENT) &&
            ++changes <= kMostChanges) {
            parts.push_front(part);
            walked.named = namedBefore;
            continue;
        }
        if (!next) {
            walked.error = errno;
            walked.failedAt = here;
            return walked;
        }
        walked.folder = std::move(next);
        walked.pathOnly = pathOnly;
        shown = here;
    }
    // The parts ran out without a last name, as with an empty name or one ending in "..", so the
    // walk stands in a folder where a file was wanted.
    if (!toFolder) walked.error = EISDIR;
    return walked;
}

[[noreturn]] void RefuseLink(const LinkSeen& link, const QString& why, const QString& path) {
    throw Error(PlatformTexts::tr("Cannot write through \"%1\": it is a symbolic link to \"%2\", "
                                  "%3. A link is written through only to a regular file owned "
                                  "by the link's owner. Nothing was changed")
                    .arg(FullPath(path.isEmpty() ? link.path : path),
                         QDir::toNativeSeparators(link.leadsTo), why),
                ErrorKind::Refused);
}

// Guards the set of (device, inode) pairs that sessions of this process have locked. The reference
// from Held must be used only while this is held, as HeldHere and MarkHeld do.
std::mutex heldMutex;
std::set<std::pair<dev_t, ino_t>>& Held() {
    static std::set<std::pair<dev_t, ino_t>> held;
    return held;
}

}  // namespace

// The source is left with -1, so exactly one Descriptor closes the number.
Descriptor::Descriptor(Descriptor&& other) noexcept
    : env_(other.env_), fd_(std::exchange(other.fd_, -1)) {}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this check, moving an object onto itself would close the descriptor it is meant to
    // keep.
    if (this != &other) {
        if (fd_ >= 0) env_->Close(fd_);
        env_ = other.env_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) env_->Close(fd_);
}

std::string TemporaryName(const std::string& forName) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = kTemporaryPrefix;
    // The bound leaves out the literal's closing zero byte, so a name never gets a null in the
    // middle.
    for (int i = 0; i < kRandomLetters; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)];
    name += '.';
    // With six letters and the dot, 200 bytes make 207, which leaves 48 for the prefix. The cut
    // counts bytes and may split a multibyte letter, so the tail is a hint for people and not a
    // way back to the file name.
    name += forName.substr(0, kMostTargetNameBytes);
    return name;
}

QString RealPathOf(int fd) {
    // The kernel keeps this link pointing at the open folder, so the path is the one it has now,
    // past all links, even if it was renamed after it was opened.
    return QFile::decodeName(
        QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd))));
}

int OpenWithoutLinks(Env& env, const QString& absolutePath) {
    int fd = env.OpenAt(AT_FDCWD, "/", O_PATH | O_DIRECTORY);
    // Each part is opened with O_NOFOLLOW, so a link anywhere on the path makes the call fail
    // instead of being followed. The descriptor returned belongs to the caller.
    for (const Part& part : PartsOf(Native(absolutePath), '/', false)) {
        if (fd < 0) return -1;
        bool pathOnly = false;
        const int next = OpenFolderAt(env, fd, part.name.c_str(), pathOnly);
        // Closing the previous folder may change errno, and the caller needs the reason the next
        // one failed to open.
        const int err = errno;
        env.Close(fd);
        errno = err;
        fd = next;
    }
    if (fd < 0) return -1;
    // The last one readable where it may be.
    const int readable = env.OpenAt(fd, ".", O_RDONLY | O_DIRECTORY);
    // A folder that can only be entered is still returned, as the O_PATH descriptor.
    if (readable < 0) return fd;
    env.Close(fd);
    return readable;
}

bool HeldHere(const struct stat& st) {
    const std::lock_guard guard(heldMutex);
    return Held().contains({st.st_dev, st.st_ino});
}

void MarkHeld(const struct stat& st, bool held) {
    const std::lock_guard guard(heldMutex);
    if (held)
        Held().insert({st.st_dev, st.st_ino});
    else
        Held().erase({st.st_dev, st.st_ino});
}

bool ReadAt(Env& env, int folder, const std::string& name, std::int64_t maxBytes,
            std::string& content, int openFlags) {
    // O_NONBLOCK keeps the open from hanging on a pipe without a writer; the check for a regular
    // file below then turns it away. On every false return the reason is in errno, and content is
    // not to be used.
    const int fd = env.OpenAt(folder, name.c_str(), O_RDONLY | O_NONBLOCK | openFlags);
    if (fd < 0) return false;
    const Descriptor file(env, fd);
    struct stat st {};
    // Asks about the opened file itself, so type and size belong to what is read even if the name
    // is given to another file meanwhile.
    if (env.StatAt(fd, "", &st, AT_EMPTY_PATH) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    // A file of exactly maxBytes is accepted.
    if (st.st_size > maxBytes) {
        errno = EFBIG;
        return false;
    }
    content.assign(std::size_t(st.st_size), '\0');
    const int err = env.ReadAllAt(fd, content.data(), content.size(), 0);
    if (err > 0) {
        errno = err;
        return false;
    }
    // A file that shrank meanwhile: what it holds now.
    if (err < 0) {
        // Starts over from the beginning and reads to the end: a file of 100 bytes cut to 60 gives
        // 60 bytes, not 60 followed by 40 zeros.
        content.clear();
        char block[65536];
        for (off_t at = 0;;) {
            const ssize_t n = env.PRead(fd, block, sizeof block, at);
            if (n < 0) return false;
            if (n == 0) break;
            content.append(block, std::size_t(n));
            at += n;
        }
    }
    return true;
}

void SyncFolder(Env& env, const SessionFolder& folder) {
    // An O_PATH descriptor cannot be synced. The result is dropped, so callers never learn whether
    // the sync worked.
    if (!folder.pathOnly) std::ignore = env.Fsync(folder.fd.get());
}

FolderSession::FolderSession(Env& env, std::chrono::milliseconds lockWait)
    : state_(std::make_unique<State>()) {
    // Kept as a pointer, so the Env must outlive the session.
    state_->env = &env;
    state_->lockWait = lockWait;
}

FolderSession::~FolderSession() {
    // Only folders this session locked are given up. That also covers a Begin that threw halfway:
    // with two folders locked and the third refused, those two are released here.
    for (SessionFolder& folder : state_->folders)
        if (folder.locked) MarkHeld(folder.st, false);
}

FolderId FolderSession::Open(const QString& path, FolderUse use) {
    Env& env = *state_->env;
    // An empty path means the current folder.
    const QByteArray native = Native(path.isEmpty() ? QStringLiteral(".") : path);
    const bool absolute = native.startsWith('/');
    const int start = env.OpenAt(AT_FDCWD, absolute ? "/" : ".", O_RDONLY | O_DIRECTORY);
    if (start < 0) ThrowCannotOpen(path, SystemReason(errno), KindOfErrno(errno));
    const Descriptor startFd(env, start);
    Walked walked = Walk(env, start, false, absolute ? QStringLiteral("/") : QString(),
                         PartsOf(native, '/', false), true);
    if (walked.error == ENOENT || walked.error == ENOTDIR) {
        // A missing folder has no files to change; each use of its files says what is missing.
        CheckFolderNameIsText(path);
        SessionFolder folder;
        folder.path = path;
        // Whatever use was asked for, the entry is Read and has no descriptor: Begin passes over
        // it, Read throws NotFound and Output returns a place marked missing.
        folder.use = FolderUse::Read;
        state_->folders.push_back(std::move(folder));
        return FolderId(state_->folders.size() - 1);
    }
    if (walked.error != 0) {
        throw Error(PlatformTexts::tr("The folder \"%1\" cannot be opened: %2")
                        .arg(FullPath(path), SystemReason(walked.error)),
                    KindOfErrno(walked.error));
    }
    struct stat st {};
    if (env.StatAt(walked.folder.get(), "", &st, AT_EMPTY_PATH) != 0)
        throw Error(PlatformTexts::tr("The folder \"%1\" cannot be opened: %2")
                        .arg(FullPath(path), SystemReason(errno)),
                    KindOfErrno(errno));
    // A link on the way to a folder another user owns is refused unless it is that user's or
    // root's: the folder the job works in is the one its owner's links lead to.
    for (const LinkSeen& link : walked.links)
        if (link.owner != st.st_uid && link.owner != 0 && use != FolderUse::Read)
            RefuseLink(link,
                       PlatformTexts::tr("a folder of user %1, while the link \"%2\" belongs to "
                                         "user %3")
                           .arg(UserName(st.st_uid), FullPath(link.path), UserName(link.owner)),
                       path);
    for (std::size_t i = 0; i < state_->folders.size(); ++i) {
        SessionFolder& known = state_->folders[i];
        // Device and inode identify the folder reliably because the held descriptor keeps its
        // inode from being reused. Two spellings of a path, or a link and its target, thus get the
        // same id.
        if (known.fd && known.st.st_dev == st.st_dev && known.st.st_ino == st.st_ino) {
            // The use is only ever raised to Game; a later Read or Picture leaves a known folder
            // as it was.
            if (use == FolderUse::Game) known.use = FolderUse::Game;
            return FolderId(i);
        }
    }
    SessionFolder folder;
    folder.pathOnly = walked.pathOnly;
    folder.fd = std::move(walked.folder);
    folder.path = path.isEmpty() ? QStringLiteral(".") : path;
    folder.realPath = RealPathOf(folder.fd.get());
    folder.st = st;
    folder.use = use;
    folder.links = std::move(walked.links);
    // Begin takes its locks once, so a Game folder first opened after it would stay unlocked.
    PLATFORM_EXPECTS(!state_->begun || use != FolderUse::Game);
    state_->folders.push_back(std::move(folder));
    return FolderId(state_->folders.size() - 1);
}

PlaceId FolderSession::Output(FolderId folderId, const QString& gameName, const FileKind& kind) {
    Env& env = *state_->env;
    SessionFolder& from = state_->folders.at(std::size_t(folderId));
    const QString shownPath = QDir(from.path).filePath(QString(gameName).replace(u'\\', u'/'));
    // A place whose folder is not there, with the error kept for later reads. Asking again for the
    // same shown path gives the same id.
    const auto missing = [&](int err) {
        for (std::size_t i = 0; i < state_->places.size(); ++i)
            if (state_->places[i].folder < 0 && state_->places[i].path == shownPath)
                return PlaceId(i);
        SessionPlace place;
        place.missing = err;
        place.path = shownPath;
        place.kind = kind;
        state_->places.push_back(std::move(place));
        return PlaceId(state_->places.size() - 1);
    };
    if (!from.fd) return missing(ENOENT);
    Walked walked = Walk(env, from.fd.get(), from.pathOnly, from.path,
                         PartsOf(Native(gameName).replace('\\', '/'), '/', true), false);
    // Without links, a missing folder on the way is no failure yet. Once a link was passed, it is
    // refused below instead.
    if (walked.links.empty() && (walked.error == ENOENT || walked.error == ENOTDIR))
        return missing(walked.error);
    // Messages use the names as they stand on disk, but keep the caller's spelling when a link was
    // passed, since the matched parts then do not lead straight to the file.
    const QString matchedPath =
        walked.links.empty() ? QDir(from.path).filePath(walked.named) : shownPath;
    if (walked.error != 0) {
        if (!walked.links.empty() && walked.error == ENOENT)
            RefuseLink(walked.links.front(), PlatformTexts::tr("where nothing stands"), shownPath);
        if (!walked.links.empty())
            RefuseLink(walked.links.front(), SystemReason(walked.error), shownPath);
        ThrowCannotCreate(shownPath, walked.error);
    }
    struct stat folderStat {};
    if (env.StatAt(walked.folder.get(), "", &folderStat, AT_EMPTY_PATH) != 0)
        ThrowCannotCreate(shownPath, errno);
    if (!walked.links.empty()) {
        const LinkSeen& first = walked.links.front();
        if (kind.ownFile)
            RefuseLink(first,
                       PlatformTexts::tr("and this file is the program's own, never written "
                                         "through a link"),
                       shownPath);
        if (!walked.exists) RefuseLink(first, PlatformTexts::tr("where nothing stands"), shownPath);
        if (!S_ISREG(walked.st.st_mode))
            RefuseLink(first,
                       PlatformTexts::tr("which is %1").arg(KindOfFileName(walked.st.st_mode)),
                       shownPath);
        // The links passed when the folder was opened count as well as those inside it, since each
        // of them helped decide where the write lands.
        std::vector<LinkSeen> all = from.links;
        all.insert(all.end(), walked.links.begin(), walked.links.end());
        for (const LinkSeen& link : all) {
            // For a file of user 1000, links of user 1000 or of root pass, while one link of user
            // 1001 refuses the whole write.
            if (link.owner == walked.st.st_uid || link.owner == 0) continue;
            RefuseLink(
                first,
                PlatformTexts::tr("a file of user %1, while the link \"%2\" belongs to "
                                  "user %3")
                    .arg(UserName(walked.st.st_uid), FullPath(link.path), UserName(link.owner)),
                shownPath);
        }
        if (kind.accepts) {
            // No more than the file holds is asked for, since a short read counts as a failure
            // below: headBytes 16 on a file of 10 bytes reads 10. The clamp keeps the buffer
            // between 0 and 1 GiB.
            std::string head(std::size_t(std::clamp<std::int64_t>(
                                 std::min<std::int64_t>(kind.headBytes, walked.st.st_size), 0,
                                 std::int64_t(1) << 30)),
                             '\0');
            const int fd = env.OpenAt(walked.folder.get(), walked.name.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
            // A file that cannot be read is refused just like one of the wrong kind, because its
            // kind could not be checked.
            bool read = fd >= 0;
            if (fd >= 0) {
                const Descriptor file(env, fd);
                read = env.ReadAllAt(fd, head.data(), head.size(), 0) == 0;
            }
            if (!read || !kind.accepts(walked.st.st_size, head))
                RefuseLink(first, PlatformTexts::tr("which is not %1").arg(kind.what), shownPath);
        }
    }
    // The folder it lands in is one the session holds.
    int landing = -1;
    for (std::size_t i = 0; i < state_->folders.size(); ++i)
        if (state_->folders[i].fd && state_->folders[i].st.st_dev == folderStat.st_dev &&
            state_->folders[i].st.st_ino == folderStat.st_ino)
            landing = int(i);
    if (landing < 0) {
        // After Begin a new folder could no longer be locked in the fixed order, so outputs may
        // then only land in folders already known.
        PLATFORM_EXPECTS(!state_->begun);
        SessionFolder folder;
        folder.pathOnly = walked.pathOnly;
        folder.fd = std::move(walked.folder);
        folder.path =
            walked.links.empty() ? QFileInfo(matchedPath).path() : RealPathOf(folder.fd.get());
        folder.realPath = RealPathOf(folder.fd.get());
        folder.st = folderStat;
        // Read here does not leave the folder unlocked: holdsOutput, set below, makes Begin lock
        // it. Only Picture is passed on, to keep such folders out of the locking.
        folder.use = from.use == FolderUse::Picture ? FolderUse::Picture : FolderUse::Read;
        state_->folders.push_back(std::move(folder));
        landing = int(state_->folders.size() - 1);
    }
    SessionFolder& lands = state_->folders[std::size_t(landing)];
    PLATFORM_EXPECTS(!state_->begun || lands.locked || lands.use == FolderUse::Picture);
    lands.holdsOutput = true;
    // Names that lead to the same file, such as "A.BIN" and "a.bin" matched to one entry, share
    // one place, which keeps the kind it was first given.
    for (std::size_t i = 0; i < state_->places.size(); ++i)
        if (state_->places[i].folder == landing && state_->places[i].name == walked.name)
            return PlaceId(i);
    SessionPlace place;
    place.folder = landing;
    place.name = walked.name;
    place.path = matchedPath;
    place.kind = kind;
    place.existed = walked.exists;
    place.st = walked.st;
    state_->places.push_back(std::move(place));
    return PlaceId(state_->places.size() - 1);
}

void FolderSession::Begin(Prompts* prompts) {
    PLATFORM_EXPECTS(!state_->begun);
    // Set before anything can fail, so a session whose Begin threw cannot begin again.
    state_->begun = true;
    std::vector<int> order;
    for (std::size_t i = 0; i < state_->folders.size(); ++i) {
        const SessionFolder& folder = state_->folders[i];
        if (!folder.fd) continue;
        if (folder.use == FolderUse::Game ||
            (folder.holdsOutput && folder.use != FolderUse::Picture))
            order.push_back(int(i));
    }
    // One fixed order, so two jobs that lock the same folders never wait on each other crosswise.
    std::ranges::sort(order, [this](int a, int b) {
        const struct stat& x = state_->folders[std::size_t(a)].st;
        const struct stat& y = state_->folders[std::size_t(b)].st;
        return std::tie(x.st_dev, x.st_ino) < std::tie(y.st_dev, y.st_ino);
    });
    for (const int i : order) {
        SessionFolder& folder = state_->folders[std::size_t(i)];
        // This session lists each folder once, so a mark found here was set by another session and
        // not earlier in this loop.
        if (HeldHere(folder.st))
            throw Error(PlatformTexts::tr("The files in \"%1\" are already being changed by "
                                          "another job of this program. Nothing was changed.")
                            .arg(FullPath(folder.path)),
                        ErrorKind::Held);
        if (LockFolder(*state_->env, folder, state_->lockWait)) {
            // The flag and the mark are set together, and only for a lock really taken; the
            // destructor relies on the flag to know which marks are its own.
            folder.locked = true;
            MarkHeld(folder.st, true);
        }
    }
    QStringList said;
    // Runs only after every lock is taken, since a record may name files in several of these
    // folders.
    for (const int i : order) said << RecoverLockedFolder(*state_, i);
    // Without prompts the recovery still happens; only its messages are dropped.
    if (prompts)
        for (const QString& line : said)
            if (!line.isEmpty()) prompts->ShowMessage(line);
}

std::string FolderSession::Read(FolderId folderId, const QString& gameName,
                                std::int64_t maxBytes) const {
    Env& env = *state_->env;
    const SessionFolder& from = state_->folders.at(std::size_t(folderId));
    const QString path = QDir(from.path).filePath(QString(gameName).replace(u'\\', u'/'));
    if (!from.fd) ThrowCannotOpen(path, SystemReason(ENOENT), ErrorKind::NotFound);
    // Links are followed without the ownership check that Output makes, and the name is matched
    // letter case aside.
    const Walked walked = Walk(env, from.fd.get(), from.pathOnly, from.path,
                               PartsOf(Native(gameName).replace('\\', '/'), '/', true), false);
    if (walked.error != 0)
        ThrowCannotOpen(path, SystemReason(walked.error), KindOfErrno(walked.error));
    if (!walked.exists) ThrowCannotOpen(path, SystemReason(ENOENT), ErrorKind::NotFound);
    if (!S_ISREG(walked.st.st_mode))
        ThrowCannotOpen(path, PlatformTexts::tr("It is %1, not a regular file.")
                                  .arg(KindOfFileName(walked.st.st_mode)));
    std::string content;
    // The walk has already passed every link, so O_NOFOLLOW makes the read fail if a link has
    // taken the file's place since.
    if (!ReadAt(env, walked.folder.get(), walked.name, maxBytes, content, O_NOFOLLOW)) {
        if (errno == EFBIG)
            ThrowCannotOpen(path,
                            PlatformTexts::tr("It holds %1 bytes, more than the %2 bytes it can "
                                              "hold here.")
                                .arg(qint64(walked.st.st_size))
                                .arg(qint64(maxBytes)));
        ThrowCannotOpen(path, SystemReason(errno), KindOfErrno(errno));
    }
    return content;
}

bool FolderSession::Exists(PlaceId place) const {
    const SessionPlace& p = state_->places.at(std::size_t(place));
    if (p.folder < 0) return false;
    struct stat st {};
    // Looks at the disk now instead of using the place's existed flag, which tells how things
    // stood when Output was called.
    return state_->env->StatAt(state_->folders[std::size_t(p.folder)].fd.get(), p.name.c_str(), &st,
                               AT_SYMLINK_NOFOLLOW) == 0;
}

std::int64_t FolderSession::SizeOf(PlaceId place) const {
    const SessionPlace& p = state_->places.at(std::size_t(place));
    if (p.folder < 0) return 0;
    struct stat st {};
    // A file that cannot be looked at also gives 0, so 0 alone does not tell an empty file from a
    // missing one; Exists does.
    if (state_->env->StatAt(state_->folders[std::size_t(p.folder)].fd.get(), p.name.c_str(), &st,
                            AT_SYMLINK_NOFOLLOW) != 0)
        return 0;
    return st.st_size;
}

std::string FolderSession::ReadOutput(PlaceId place, std::int64_t maxBytes) const {
    const SessionPlace& p = state_->places.at(std::size_t(place));
    // Reports the error Output kept when it found no folder.
    if (p.folder < 0) ThrowCannotOpen(p.path, SystemReason(p.missing), ErrorKind::NotFound);
    std::string content;
    if (!ReadAt(*state_->env, state_->folders[std::size_t(p.folder)].fd.get(), p.name, maxBytes,
                content, O_NOFOLLOW)) {
        if (errno == EFBIG)
            ThrowCannotOpen(p.path, PlatformTexts::tr("It holds %1 bytes, more than the %2 bytes "
                                                      "it can hold here.")
                                        .arg(SizeOf(place))
                                        .arg(qint64(maxBytes)));
        ThrowCannotOpen(p.path, SystemReason(errno), KindOfErrno(errno));
    }
    return content;
}

QString FolderSession::PathOf(FolderId folder) const {
    return state_->folders.at(std::size_t(folder)).path;
}

QString FolderSession::OutputPath(PlaceId place) const {
    return state_->places.at(std::size_t(place)).path;
}

int FolderSession::DescriptorOf(FolderId folder) const {
    // The session still owns the descriptor, so a caller must neither close it nor use it after
    // the session ends.
    return state_->folders.at(std::size_t(folder)).fd.get();
}

// Only the pointer is kept, so the hook must live as long as the session may call it.
void FolderSession::SetCommitHook(CommitHook* hook) { state_->hook = hook; }

Env& FolderSession::Environment() const { return *state_->env; }

}  // namespace platform
