#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/job_manifest.h"
#include "history/job_plan.h"

namespace history {

/// Where a game folder keeps what its jobs replaced: a hidden folder of these tools, and in it the
/// history, one folder per job ("job-000017") holding its manifest and kept old files.
inline constexpr char kStateFolder[] = ".glyphkiln-rosterpen";
inline constexpr char kHistoryFolder[] = ".glyphkiln-rosterpen/history";

/// One job the history holds.
struct StoredJob {
    JobManifest manifest;
    QString folder;          // full path of the job's folder
    std::int64_t bytes = 0;  // what its files hold on the disk, each file counted once
};

/// An entry of the history that is not what these tools write, and why; never acted on.
struct RefusedEntry {
    QString path;
    QString why;
};

/// What the history of a game folder holds, read only where it is trusted: every folder and file
/// of it a real one (no link) of the user or of the game folder's owner, every manifest in our
/// format naming only the game's files (`isGameFile`).
class HistoryStore {
public:
    /// The history of the game folder reached at `gameFolder`; messages name it `shownAs` (by
    /// default the same), so that a folder reached through a job's open descriptor
    /// (`/proc/self/fd/N`, see `DescriptorPath`) is named as the user knows it.
    HistoryStore(QString gameFolder, GameFileRule isGameFile, QString shownAs = {});

    /// The trusted jobs, oldest first; `refused` gets every entry that was not trusted.
    std::vector<StoredJob> Jobs(std::vector<RefusedEntry>* refused = nullptr) const;
    /// The jobs, oldest first; throws a `platform::Error` naming the first refused entry, so that
    /// an undo never acts on a history part of which is not ours.
    std::vector<StoredJob> TrustedJobs() const;
    /// The limits the user set for this folder, or the defaults.
    HistoryLimits Limits() const;
    /// Keeps the limits for the jobs to come, and drops what they no longer allow.
    void SetLimits(const HistoryLimits& limits);
    /// Drops the oldest jobs the limits no longer allow, and what a stopped job left half made.
    void Prune();
    /// Names in the history each job a stopped process left pending with a whole manifest, where
    /// every file is what that job left (the session's record finished it); the rest goes at the
    /// next `Prune`. Called with the folder's lock held, once the session has recovered it.
    void AdoptStopped();

    QString GameFolder() const { return gameFolder_; }
    /// The path as the user knows it of a path inside the game folder.
    QString Shown(const QString& path) const;
    QString HistoryPath() const;
    const GameFileRule& Rule() const { return isGameFile_; }
    /// The number the next job gets: one past every job folder's, trusted or not.
    int NextNumber() const;

private:
    // A job's folder read as the history trusts it: the folder, its manifest and every kept file
    // ours or the folder owner's and no link; throws why not.
    StoredJob ReadJobFolder(const QString& folder, uid_t gameOwner) const;

    QString gameFolder_;
    GameFileRule isGameFile_;
    QString shownAs_;
};

/// A job being recorded: a folder of its own in the history, named as the job's only once its
/// manifest and every kept file are whole and on the disk. Removed unless committed.
class PendingJob {
public:
    /// Starts the record of a job of `program` run as `what`, of the given kind.
    PendingJob(HistoryStore& store, QString program, QString what, JobKind kind = JobKind::Change,
               int target = 0);
    ~PendingJob();
    PendingJob(const PendingJob&) = delete;
    PendingJob& operator=(const PendingJob&) = delete;

    /// Keeps the file now at `currentPath` (a hard link where the file system allows, else a
    /// copy) as what `path` held before the job; `after` is what the job leaves (empty: removed).
    void KeepReplaced(const QString& path, const QString& currentPath, const QByteArray& before,
                      const QByteArray& after);
    /// As `KeepReplaced`, for the file `name` in the folder open as `folderFd`.
    void KeepReplacedAt(const QString& path, int folderFd, const std::string& name,
                        const QByteArray& before, const QByteArray& after);
    /// Notes a file the job creates where none stood.
    void NoteCreated(const QString& path, const QByteArray& after);
    /// Notes an in-place patch: only the old bytes are kept.
    void NotePatched(const QString& path, const QByteArray& before, const QByteArray& after,
                     std::vector<BytePatch> patches);
    /// Whether anything was noted.
    bool Empty() const { return manifest_.files.empty(); }
    /// Writes the manifest of what was noted into the job's folder while it is still pending, so
    /// that a job stopped before `Commit` can be adopted by the next; a named job's manifest
    /// changes only at `Commit`.
    void Stage();
    /// Forgets what was noted since the files were `files` (a commit put back), and the old
    /// copies kept for it.
    void Restore(std::vector<FileChange> files);
    /// Writes the manifest into the pending folder and names it as the job's; called again after
    /// more was noted, replaces the manifest whole. Gives the job's number. What the limits no
    /// longer allow is dropped by the store's `Prune`.
    int Commit();
    const JobManifest& Manifest() const { return manifest_; }

private:
    void Discard();
    FileChange* Noted(const QString& path);

    HistoryStore& store_;
    JobManifest manifest_;
    QString folder_;  // the pending folder's full path
    bool committed_ = false;
    bool staged_ = false;  // the manifest on the disk holds what was noted
};

/// The rule of the game's files for a manifest: the files glyphkiln and rosterpen replace or patch
/// in the game folder (the table, the sheets and their record, the settings, the executable, the
/// menu archive, letter case aside), a save in the game folder's "save" folder, and a save named
/// by its full path (a save the user chose elsewhere).
bool IsGameFile(const QString& path);

/// The path of a game file as a manifest names it: relative to the game folder with "/" where it
/// lies inside it, else full.
QString ManifestPath(const QString& gameFolder, const QString& path);

/// The full path of a file a manifest names.
QString PathInGame(const QString& gameFolder, const QString& manifestPath);

/// A path that reaches the folder an open descriptor holds, whatever was put at its path since:
/// every access of the history goes through the folder the job opened and locked.
QString DescriptorPath(int folderFd);

/// The digest of a file's content; empty when nothing stands at the path. Throws for a file that
/// cannot be read.
QByteArray FileDigest(const QString& path);

}  // namespace history
