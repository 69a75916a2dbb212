#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/full_path.h"
#include "platform/option_values.h"
#include "platform/session/folder_session.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/session_jobs.h"

namespace {

using namespace std::chrono_literals;
using platform::testing::ErrorText;
using platform::testing::HeldFolders;
using namespace Qt::StringLiterals;

// Short, so that a refused lock is seen at once; the holder never lets go by itself.
constexpr std::chrono::milliseconds kShortWait = 300ms;

// Another process holding the lock of a folder, as another job would; `user` runs it as that user
// (the tests run as root then).
class LockHolder {
public:
    explicit LockHolder(const QString& folder, const QString& user = {}) {
        const QString holder = QCoreApplication::applicationDirPath() + "/folder_lock_holder";
        const QStringList arguments{folder, QString::number(kShortWait.count())};
        if (user.isEmpty()) {
            process_.start(holder, arguments);
        } else {
            process_.start(
                QStringLiteral("setpriv"),
                QStringList{"--reuid=" + user, "--regid=nogroup", "--clear-groups", holder} +
                    arguments);
        }
    }
    /// Whether it said it holds the lock.
    bool Locked() {
        return process_.waitForReadyRead(30'000) && process_.readAll().startsWith("locked");
    }
    /// What it said when it could not take the lock.
    QString Refusal() {
        process_.waitForFinished(30'000);
        return QString::fromLocal8Bit(process_.readAllStandardError()).trimmed();
    }
    qint64 Pid() const { return process_.processId(); }
    /// Lets it release the lock and end.
    void Release() {
        process_.closeWriteChannel();
        process_.waitForFinished();
    }
    /// Ends it with SIGKILL, without a chance to release the lock.
    void Kill() {
        process_.kill();
        process_.waitForFinished();
    }
    ~LockHolder() { Kill(); }

private:
    QProcess process_;
};

QString HeldText(const QString& folder, const QString& program, qint64 pid) {
    return QStringLiteral(
               "Another job is changing the files in \"%1\": %2 (process %3) holds its "
               "lock. Nothing was changed; try again when it has finished.")
        .arg(platform::FullPath(folder), program)
        .arg(pid);
}

// Whether another open of the folder is refused its kernel lock: the lock this process took is
// real, without starting a second program (the ordinary-user run has none beside it).
bool FolderIsLockedForOthers(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool refused = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return refused;
}

TEST(FolderLock, ASecondJobIsRefusedNamingTheHolderUntilItEnds) {
    QTemporaryDir dir;
    LockHolder holder(dir.path());
    ASSERT_TRUE(holder.Locked());
    const QString error = ErrorText([&] { HeldFolders lock(dir.path(), kShortWait); });
    EXPECT_EQ(error, HeldText(dir.path(), "folder_lock_holder", holder.Pid()));
    holder.Release();
    EXPECT_EQ(ErrorText([&] { HeldFolders lock(dir.path(), kShortWait); }), QString());
    // Nothing stays behind once the lock is released.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST(FolderLock, AHolderKilledWithSigkillNeverBlocksTheNextJob) {
    QTemporaryDir dir;
    LockHolder holder(dir.path());
    ASSERT_TRUE(holder.Locked());
    holder.Kill();
    EXPECT_EQ(ErrorText([&] { HeldFolders lock(dir.path(), kShortWait); }), QString());
}

// A job names its folders as it was given them; every spelling of one folder shares one lock, and
// a job that locks several folders is refused when any one of them is held.
TEST(FolderLock, EverySpellingOfAFolderSharesOneLock) {
    QTemporaryDir dir;
    const QString game = dir.filePath("game");
    const QString saves = dir.filePath("saves");
    ASSERT_TRUE(QDir().mkpath(game) && QDir().mkpath(saves));
    ASSERT_TRUE(QFile::link(game, dir.filePath("link-to-game")));
    LockHolder holder(dir.filePath("link-to-game"));
    ASSERT_TRUE(holder.Locked());
    const QString spellings[] = {game, game + "/", dir.filePath("saves/../game")};
    for (const QString& spelling : spellings) {
        EXPECT_TRUE(ErrorText([&] {
                        HeldFolders lock(QStringList{saves, spelling}, kShortWait);
                    }).startsWith(QStringLiteral("Another job")))
            << spelling.toStdString();
    }
    // The folder that was free is free again after the refusal.
    EXPECT_EQ(ErrorText([&] { HeldFolders lock(saves, kShortWait); }), QString());
}

// A second session of one process on a folder the first holds is refused, never shared: a job
// passes its session to the logic it calls. Once the first ends, the folder is free again.
TEST(FolderLock, AProcessThatHoldsAFolderIsRefusedASecondSessionOnIt) {
    QTemporaryDir dir;
    {
        const HeldFolders outer(dir.path(), kShortWait);
        const platform::testing::ErrorOf refusal =
            platform::testing::ErrorWithKind([&] { HeldFolders inner(dir.path(), kShortWait); });
        EXPECT_TRUE(
            refusal.text.contains(u"already being changed by another job of this program"_qs))
            << refusal.text.toStdString();
        EXPECT_EQ(refusal.kind, platform::ErrorKind::Held);
        LockHolder other(dir.path());
        EXPECT_FALSE(other.Locked());  // it gives up after its wait, saying why
        EXPECT_TRUE(FolderIsLockedForOthers(dir.path()));
    }
    EXPECT_FALSE(FolderIsLockedForOthers(dir.path()));
    LockHolder other(dir.path());
    EXPECT_TRUE(other.Locked());
}

// Whether another job would be refused the lock, through what it locks: the folder, or its lock
// file where the folder may not be read.
bool LockedForAnotherJob(const QString& folder) {
    int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        fd = ::open(QFile::encodeName(QDir(folder).filePath(platform::kFolderLockFile)).constData(),
                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool refused = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return refused;
}

// A lock ends with its session, the folder's own or, where its user may not read it, the lock
// file's; the next session's lock is a real one again.
class EndedLocks : public ::testing::TestWithParam<bool> {};

TEST_P(EndedLocks, AreFreeAgainOrdinaryUser) {
    const bool unreadable = GetParam();
    if (unreadable && ::geteuid() == 0)
        GTEST_SKIP() << "root reads any folder; the unprivileged run covers this";
    QTemporaryDir dir;
    if (unreadable) {
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 0300), 0);
    }
    for (int round = 0; round < 2; ++round) {
        {
            const HeldFolders lock(dir.path(), kShortWait);
            EXPECT_TRUE(LockedForAnotherJob(dir.path())) << "round " << round;
        }
        EXPECT_FALSE(LockedForAnotherJob(dir.path())) << "round " << round;
    }
    ::chmod(QFile::encodeName(dir.path()), 0700);
}

INSTANTIATE_TEST_SUITE_P(Folders, EndedLocks, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "ThroughTheLockFile" : "TheFolderItself");
});

// In a folder its user may not read, a live holder's lock file is never taken over, however old:
// the holder's kernel lock is the lock, and the next job takes it once the holder lets go.
TEST(FolderLock, ALiveHoldersOldLockFileIsNotTakenOverOrdinaryUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any folder; the unprivileged run covers this";
    QTemporaryDir dir;
    const QString lockPath = QDir(dir.path()).filePath(platform::kFolderLockFile);
    const QByteArray lockName = QFile::encodeName(lockPath);
    platform::testing::WriteFixture(lockPath, "");
    constexpr time_t kNewYear2000 = 946684800;
    const struct timeval old[2] = {{kNewYear2000, 0}, {kNewYear2000, 0}};
    ASSERT_EQ(::utimes(lockName.constData(), old), 0);
    struct stat before {};
    ASSERT_EQ(::stat(lockName.constData(), &before), 0);
    // The holder: another open of the lock file with its kernel lock, as another job's.
    const int holder = ::open(lockName.constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 0300), 0);
    const QString refused = ErrorText([&] { HeldFolders lock(dir.path(), kShortWait); });
    ::close(holder);
    const QString taken = ErrorText([&] { HeldFolders lock(dir.path(), kShortWait); });
    ::chmod(QFile::encodeName(dir.path()), 0700);
    EXPECT_EQ(refused, HeldText(dir.path(), QCoreApplication::applicationName(),
                                QCoreApplication::applicationPid()));
    EXPECT_EQ(taken, QString());
    struct stat after {};
    ASSERT_EQ(::stat(lockName.constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtime, kNewYear2000);
}

// A folder nobody may write into is locked all the same: the lock needs no new file.
TEST(FolderLock, AReadOnlyFolderIsLockedForAnOrdinaryUser) {
    QTemporaryDir dir;
    platform::testing::MakeReadOnly(dir.path());
    {
        const HeldFolders lock(dir.path(), kShortWait);
        EXPECT_TRUE(FolderIsLockedForOthers(dir.path()));
    }
    EXPECT_FALSE(FolderIsLockedForOthers(dir.path()));
    platform::testing::MakeWritable(dir.path());
    EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath(platform::kFolderLockFile)));
}

// Whatever stands at the lock file's path, left by a dead job or planted, a job neither hangs nor
// is kept out, and its lock still excludes other jobs.
struct LockPathCase {
    const char* name;
    std::function<void(const QString& lockPath)> make;
};

void MakeFifo(const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path), 0644), 0); }

// Owned by nobody with no one's permission, in a shared folder with the sticky bit: another user's
// file that no one else may remove or open.
void MakeOtherUsersFile(const QString& path) {
    platform::testing::WriteFixture(path, "4711\nglyphkiln\nother-host\n");
    platform::testing::HandOver(path, 0);
    ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()), 01777);
}

const LockPathCase kLockPathCases[] = {
    {"Fifo", MakeFifo},
    {"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
    {"DanglingLink", [](const QString& path) { ASSERT_TRUE(QFile::link("/nonexistent", path)); }},
    {"LinkToAFile",
     [](const QString& path) {
         platform::testing::WriteFixture(path + ".target", "x");
         ASSERT_TRUE(QFile::link(path + ".target", path));
     }},
    {"GarbageBytes",
     [](const QString& path) { platform::testing::WriteFixture(path, "\xff\x00garbage\n"); }},
    {"EmptyFile", [](const QString& path) { platform::testing::WriteFixture(path, ""); }},
    {"OtherUsersFileInAStickyFolder", MakeOtherUsersFile},
};

class WhatStandsAtTheLockPath : public ::testing::TestWithParam<LockPathCase> {};

TEST_P(WhatStandsAtTheLockPath, NeitherHangsNorBlocksAJob) {
    QTemporaryDir dir;
    const QString lockPath = QDir(dir.path()).filePath(platform::kFolderLockFile);
    GetParam().make(lockPath);
    const QFileInfo before(lockPath);
    {
        const HeldFolders lock(dir.path(), kShortWait);
        LockHolder other(dir.path());
        EXPECT_FALSE(other.Locked());
        EXPECT_EQ(other.Refusal(), HeldText(dir.path(), QCoreApplication::applicationName(),
                                            QCoreApplication::applicationPid()));
    }
    LockHolder next(dir.path());
    EXPECT_TRUE(next.Locked());
    // What stood there is left as it was.
    EXPECT_EQ(QFileInfo(lockPath).isSymLink(), before.isSymLink());
    EXPECT_EQ(QFileInfo(lockPath).size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(Kinds, WhatStandsAtTheLockPath, ::testing::ValuesIn(kLockPathCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder its user may not read cannot be locked itself: the lock file stands in, and what cannot
// be a lock file there is named, never waited on.
struct UnreadableFolderCase {
    const char* name;
    std::function<void(const QString& lockPath)> make;
    const char* refusal;  // empty where the lock is taken
};

const UnreadableFolderCase kUnreadableFolderCases[] = {
    {"Nothing", [](const QString&) {}, ""},
    {"EmptyFile", [](const QString& path) { platform::testing::WriteFixture(path, ""); }, ""},
    {"GarbageBytes", [](const QString& path) { platform::testing::WriteFixture(path, "\xff"); },
     ""},
    {"Fifo", MakeFifo, "a FIFO (named pipe) stands there"},
    {"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); },
     "a folder stands there"},
    {"DanglingLink", [](const QString& path) { ASSERT_TRUE(QFile::link("/nonexistent", path)); },
     "a symbolic link stands there"},
};

class LockFileInAnUnreadableFolder : public ::testing::TestWithParam<UnreadableFolderCase> {};

TEST_P(LockFileInAnUnreadableFolder, OrdinaryUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any folder; the unprivileged run covers this";
    QTemporaryDir dir;
    const QString lockPath = QDir(dir.path()).filePath(platform::kFolderLockFile);
    GetParam().make(lockPath);
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 0300), 0);
    bool lockedForOthers = false;
    const QString error = ErrorText([&] {
        const HeldFolders lock(dir.path(), kShortWait);
        const int fd = ::open(QFile::encodeName(lockPath), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        lockedForOthers = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0) ::close(fd);
    });
    ::chmod(QFile::encodeName(dir.path()), 0700);
    const QString refusal = QString::fromUtf8(GetParam().refusal);
    if (refusal.isEmpty()) {
        EXPECT_EQ(error, QString());
        EXPECT_TRUE(lockedForOthers);
    } else {
        EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". The lock of the folder cannot "
                                        "be made: %2. Move it away and try again.")
                             .arg(platform::FullPath(lockPath), refusal));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockFileInAnUnreadableFolder,
                         ::testing::ValuesIn(kUnreadableFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two users in one shared folder (sticky, writable by all): each is refused while the other's job
// lives, naming it, and neither is kept out by the other's job once it was killed.
TEST(FolderLock, TwoUsersExcludeEachOtherAndNeitherIsKeptOutByADeadJob) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to start a job as another user";
    if (QStandardPaths::findExecutable("setpriv").isEmpty()) GTEST_SKIP() << "no setpriv";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()), 01777), 0);
    {
        LockHolder nobodys(dir.path(), "nobody");
        ASSERT_TRUE(nobodys.Locked()) << nobodys.Refusal().toStdString();
        EXPECT_EQ(ErrorText([&] { HeldFolders lock(dir.path(), kShortWait); }),
                  HeldText(dir.path(), "folder_lock_holder", nobodys.Pid()));
        nobodys.Kill();
        EXPECT_EQ(ErrorText([&] { HeldFolders lock(dir.path(), kShortWait); }), QString());
    }
    LockHolder roots(dir.path());
    ASSERT_TRUE(roots.Locked());
    LockHolder refused(dir.path(), "nobody");
    EXPECT_FALSE(refused.Locked());
    EXPECT_EQ(refused.Refusal(), HeldText(dir.path(), "folder_lock_holder", roots.Pid()));
    roots.Kill();
    LockHolder after(dir.path(), "nobody");
    EXPECT_TRUE(after.Locked());
}

// A folder whose name holds bytes that are not UTF-8 is named as such, with the way to rename it.
TEST(FolderLock, AFolderNameThatIsNotUtf8IsNamedAsSuch) {
    QTemporaryDir dir;
    const QByteArray gbkName = QFile::encodeName(dir.path()) + "/\xd3\xce\xcf\xb7";  // 游戏 in GBK
    ASSERT_EQ(::mkdir(gbkName.constData(), 0755), 0);
    const QString asRead = QFile::decodeName(gbkName);
    const QString error = ErrorText([&] { HeldFolders lock(asRead, kShortWait); });
    // The command line's --game-folder says the same, instead of "expected an existing folder".
    QCommandLineParser parser;
    const QCommandLineOption option = platform::GameFolderOption();
    parser.addOption(option);
    ASSERT_TRUE(parser.parse({QStringLiteral("glyphkiln"), QStringLiteral("-C"), asRead}));
    EXPECT_EQ(ErrorText([&] { platform::GameFolderFrom(parser, option); }), error);
    EXPECT_EQ(error,
              QStringLiteral(
                  "The name of the folder \"%1\" is not UTF-8 text (a folder unpacked from a "
                  "Windows archive keeps GBK bytes in its name), so its files cannot be named. "
                  "Rename it to UTF-8 text in its parent folder \"%2\", for example with: convmv "
                  "-f GBK -t UTF-8 -r --notest <the folder>")
                  .arg(platform::FullPath(asRead), platform::FullPath(dir.path())));
}

}  // namespace
