#pragma once

#include <sys/stat.h>

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session/env.h"
#include "platform/session/job_record.h"

namespace platform {

class Prompts;
class FolderSession;

/// The lock file a job uses in a folder it cannot lock itself (one it may only enter); both
/// programs use the same name, so they exclude each other too.
inline constexpr char kFolderLockFile[] = ".glyphkiln-rosterpen.lock";

/// How long a job waits for another job's lock before it gives up.
inline constexpr std::chrono::milliseconds kFolderLockWait{5000};

/// How a job uses a folder it opens.
enum class FolderUse {
    Game,     // locked, and a stopped job's record in it is finished or undone, even when the job
              // only reads it
    Read,     // only read: neither locked nor recovered
    Picture,  // takes one file by a lone rename: neither locked nor recovered
};

/// What a file must already be for a job to write through a link to it, and whether the job may
/// write through a link at all.
struct FileKind {
    /// For the refusal: "a glyph sheet of 1081344 bytes".
    QString what;
    /// How many bytes of an existing file `accepts` sees (its head), at most.
    std::int64_t headBytes = 0;
    /// Whether a file of this size and head is such a file; empty: any regular file is.
    std::function<bool(std::int64_t size, std::string_view head)> accepts;
    /// A file the job writes on its own (settings, records): never written through a link.
    bool ownFile = false;
};

/// A folder a session opened, and a file in one that the job will write.
using FolderId = int;
using PlaceId = int;

/// One file's new content, for `FolderSession::Replace`.
struct NewContent {
    PlaceId place;
    std::string_view bytes;
    // Its SHA-256 in hex as ContentDigest gives it, where the caller has hashed the bytes already
    // (a build's record names its sheets' digests); empty: the session hashes them.
    std::string_view digest = {};
    // The file is removed with the group instead (its old content kept until the group stands, as
    // a replaced file's); nothing to do where there is none.
    bool remove = false;
};

/// A change the job made, as a commit hook sees it.
struct FileChange {
    PlaceId place;
    QString path;          // for messages
    int folderFd = -1;     // the folder it lies in
    std::string name;      // its name there
    QByteArray oldDigest;  // empty: there was no file
    QByteArray newDigest;
    std::string keptOld;  // a replaced file's old content, kept in the same folder under this
                          // temporary name until the hook returns; empty for a patch or no file
    std::vector<BytePatch> patches;  // for a patch in place
};

/// Told of every commit in three steps. `Prepared` once the new files are on the disk and the old
/// ones kept under their temporary names, before the record is written: a history keeper keeps
/// what it keeps there, so that a job stopped from the record on leaves it beside the record the
/// next job finishes. `Committed` once the new files are in place, while the
/// record still stands. `Abandoned` when a prepared commit was put back whole instead (the record,
/// a rename or a write failed): nothing of it stands. A commit whose putting back fails is told
/// neither: the next job's record decides.
class CommitHook {
public:
    virtual ~CommitHook() = default;
    virtual void Prepared(FolderSession& session, std::span<const FileChange> changes) {
        (void)session, (void)changes;
    }
    virtual void Committed(FolderSession& session, std::span<const FileChange> changes) = 0;
    virtual void Abandoned(FolderSession& session) { (void)session; }
};

/// Whether a pristine copy may have another length than its file.
enum class BackupLength { Any, SameAsFile };

/// One job's access to its folders. It opens each folder once by descriptor (every link on the way
/// under the link rule), is told which files the job writes (links resolved by descriptor, the
/// file kind checked), locks every game folder and every folder a file is written in, in (device,
/// inode) order, and finishes or undoes a stopped job's record there once. From then on it reads,
/// writes, renames and unlinks relative to those descriptors only, under one record per commit
/// that names every file it changes in whichever folder. Use:
///
///     FolderSession session;
///     const FolderId game = session.Open(gameFolder, FolderUse::Game);
///     const PlaceId a = session.Output(game, "a.bin", kind);   // every output, before Begin
///     session.Begin(prompts);                                  // locks, recovers
///     ... session.Read(game, "ffff.tbl", max) ...
///     session.Replace({{a, bytesA}, {b, bytesB}});              // whole files, together
///     session.Patch(exe, {{offset, "", "\xC4"}}, step);          // bytes in place
class FolderSession {
public:
    explicit FolderSession(Env& env = DefaultEnv(),
                           std::chrono::milliseconds lockWait = kFolderLockWait);
    ~FolderSession();
    FolderSession(const FolderSession&) = delete;
    FolderSession& operator=(const FolderSession&) = delete;

    /// Opens a folder by descriptor, once: a second call for the same folder gives the same one.
    /// A missing folder throws NotFound naming it, a link on the way that the link rule refuses
    /// throws Refused.
    FolderId Open(const QString& path, FolderUse use);
    /// Where a write to `gameName` inside the folder lands ("data\menu\menu_us.lgp" is matched
    /// part by part, letter case aside): the folder past every link, and the name there. A link
    /// is followed only when every link on the way belongs to the owner of what it reaches (or
    /// to root) and what it reaches already is `kind`; anything else throws Refused naming the
    /// link, where it leads and why. The folder it lands in is locked by `Begin`; after `Begin`,
    /// only outputs in folders already locked may be added.
    PlaceId Output(FolderId folder, const QString& gameName, const FileKind& kind);
    /// Locks every game folder and every output's folder, each once, in (device, inode) order,
    /// waiting up to the lock wait for another job (then throws Held, naming it); refuses a
    /// folder this process holds already. Then finishes or undoes a stopped job's record in each,
    /// removes our own left-over temporaries of this user, and shows what it did through the
    /// prompts. Called once per session.
    void Begin(Prompts* prompts);
    void Begin(Prompts& prompts) { Begin(&prompts); }

    /// The whole content of a regular file in a folder (links followed, as reading is harmless),
    /// at most `maxBytes`; throws `Cannot open file "<path>". <reason>`.
    std::string Read(FolderId folder, const QString& gameName, std::int64_t maxBytes) const;
    /// Whether an output exists, and its length (0 when it does not).
    bool Exists(PlaceId place) const;
    std::int64_t SizeOf(PlaceId place) const;
    /// The whole content of an output, at most `maxBytes`.
    std::string ReadOutput(PlaceId place, std::int64_t maxBytes) const;

    /// Replaces (or creates) the files together: each is written whole beside its old one and put
    /// on the disk, a record names them all, then they take their names and the record goes. On a
    /// failure before the record, nothing changed; after it, the files are put back. Throws
    /// `Cannot create file "<path>". <reason>` with the kind of the failure.
    void Replace(std::span<const NewContent> files);
    /// Patches bytes of an output in place under a record (old and new bytes), so that a job killed
    /// between them is finished by the next. `step(i, false)` runs before the i-th patch is
    /// written and `step(i, true)` after it. A file with a second hard link is replaced instead, so
    /// its other names keep the old bytes. Throws the byte-file table's IoError.
    void Patch(PlaceId place, std::span<const BytePatch> patches,
               const std::function<void(std::size_t, bool)>& step = {});
    /// Throws what `Replace` would throw for this output before it writes anything: a folder
    /// there, a file without any write permission (refused even for root), a folder that cannot
    /// take a new file.
    void CheckWritable(PlaceId place) const;
    /// Throws what `Patch` would throw for this output before it writes anything (the byte-file
    /// table's IoError): no file, one the system or its missing write permission refuses.
    void CheckPatchable(PlaceId place) const;
    /// Keeps a pristine copy of an output beside it (its name with ".bak") unless a regular file
    /// stands there already; never through a link. With `SameAsFile` a copy of another length
    /// than the file's is refused.
    void KeepPristineCopy(PlaceId place, std::int64_t maxBytes,
                          BackupLength length = BackupLength::Any);

    /// The path of a folder or an output, for messages.
    QString PathOf(FolderId folder) const;
    QString OutputPath(PlaceId place) const;
    /// The folder descriptor of a folder or an output, for a commit hook's own files.
    int DescriptorOf(FolderId folder) const;

    /// Told of every commit (see `CommitHook`); none by default.
    void SetCommitHook(CommitHook* hook);
    Env& Environment() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace platform
