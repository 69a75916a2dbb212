#pragma once

// The inside of a folder session, shared by its parts (opening, locking, commits, recovery).

#include <sys/stat.h>

#include <QString>
#include <string>
#include <vector>

#include "platform/session/folder_session.h"

namespace platform {

/// A link passed on the way to a folder or file: where it stood, whose it is, where it leads.
struct LinkSeen {
    QString path;
    uid_t owner = 0;
    QString leadsTo;
};

/// A descriptor closed when its holder goes.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(Env& env, int fd) : env_(&env), fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    Env* env_ = nullptr;
    int fd_ = -1;
};

struct SessionFolder {
    Descriptor fd;          // none for a folder that is missing: its files are reported missing
    bool pathOnly = false;  // opened to be entered only (O_PATH): cannot be listed or locked itself
    QString path;           // as the job named it, for messages
    QString realPath;       // without links, for records
    struct stat st {};
    FolderUse use = FolderUse::Read;
    std::vector<LinkSeen> links;  // the links passed on the way to it
    bool holdsOutput = false;
    bool locked = false;
    Descriptor lock;  // a lock file's descriptor, where the folder could not be locked itself
};

struct SessionPlace {
    int folder = -1;   // index into the folders; -1 where the way to it is missing
    int missing = 0;   // then the system's error on the way (ENOENT, ENOTDIR)
    std::string name;  // its name there
    QString path;      // the path the job named, for messages
    FileKind kind;
    bool existed = false;
    struct stat st {};
};

struct FolderSession::State {
    Env* env;
    std::chrono::milliseconds lockWait;
    std::vector<SessionFolder> folders;
    std::vector<SessionPlace> places;
    bool begun = false;
    CommitHook* hook = nullptr;
};

/// The system's words for an error number.
QString SystemReason(int err);

/// A random temporary name of ours standing in for `forName`.
std::string TemporaryName(const std::string& forName);

/// The real path of an open descriptor.
QString RealPathOf(int fd);

/// Opens a folder's path strictly: every part a folder, no link anywhere; -1 with errno otherwise.
int OpenWithoutLinks(Env& env, const QString& absolutePath);

/// Locks a folder for the session (itself, else through a lock file in it), waiting up to `wait`.
/// Throws Held naming the holder. Returns false when nothing can be locked there (a folder that
/// can take no file).
bool LockFolder(Env& env, SessionFolder& folder, std::chrono::milliseconds wait);

/// Whether this process holds the lock of this folder, and marking it held or free.
bool HeldHere(const struct stat& st);
void MarkHeld(const struct stat& st, bool held);

/// The whole content of a regular file in a folder, at most `maxBytes`; nullopt with errno.
bool ReadAt(Env& env, int folder, const std::string& name, std::int64_t maxBytes,
            std::string& content, int openFlags = 0);

/// Writes a folder's entries to the disk; where the file system cannot, nothing more can be done.
void SyncFolder(Env& env, const SessionFolder& folder);

/// Recovers a stopped job's record in a locked folder and removes our own left-over temporaries;
/// returns the lines that say what was done.
QStringList RecoverLockedFolder(FolderSession::State& state, int folder);

}  // namespace platform
