#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/whole_file.h"

namespace {

using namespace std::chrono_literals;
using platform::testing::ErrorText;

// Short, so that a refused lock is seen at once; the holder never lets go by itself.
constexpr std::chrono::milliseconds kShortWait = 300ms;

// Another process holding the lock of a folder, as another job would.
class LockHolder {
public:
    explicit LockHolder(const QString& folder) {
        process_.start(QCoreApplication::applicationDirPath() + "/folder_lock_holder", {folder});
    }
    /// Whether it said it holds the lock.
    bool Locked() {
        return process_.waitForReadyRead(30'000) && process_.readAll().startsWith("locked");
    }
    qint64 Pid() const { return process_.processId(); }
    /// Lets it release the lock and end.
    void Release() {
        process_.closeWriteChannel();
        process_.waitForFinished();
    }
    /// Ends it without a chance to release the lock.
    void Kill() {
        process_.kill();
        process_.waitForFinished();
    }
    ~LockHolder() { Kill(); }

private:
    QProcess process_;
};

TEST(FolderLock, ASecondJobIsRefusedNamingTheHolderUntilItEnds) {
    QTemporaryDir dir;
    LockHolder holder(dir.path());
    ASSERT_TRUE(holder.Locked());
    const QString error = ErrorText([&] { platform::FolderLock lock(dir.path(), kShortWait); });
    EXPECT_EQ(error, QStringLiteral("Another job is changing the files in \"%1\": "
                                    "folder_lock_holder (process %2) holds its lock. Nothing was "
                                    "changed; try again when it has finished.")
                         .arg(platform::FullPath(dir.path()))
                         .arg(holder.Pid()));
    holder.Release();
    EXPECT_EQ(ErrorText([&] { platform::FolderLock lock(dir.path(), kShortWait); }), QString());
    // Nothing stays behind once the lock is released.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

TEST(FolderLock, ALockLeftByAKilledProcessIsTakenOver) {
    QTemporaryDir dir;
    LockHolder holder(dir.path());
    ASSERT_TRUE(holder.Locked());
    holder.Kill();
    ASSERT_TRUE(QFileInfo::exists(QDir(dir.path()).filePath(platform::kFolderLockFile)));
    EXPECT_EQ(ErrorText([&] { platform::FolderLock lock(dir.path(), kShortWait); }), QString());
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
                        platform::FolderLock lock(QStringList{saves, spelling}, kShortWait);
                    }).startsWith(QStringLiteral("Another job")))
            << spelling.toStdString();
    }
    // The folder that was free is free again after the refusal.
    EXPECT_EQ(ErrorText([&] { platform::FolderLock lock(saves, kShortWait); }), QString());
}

// An ordinary user cannot make the lock file in a read-only folder; in-place changes there go on.
TEST(FolderLock, AReadOnlyFolderIsUsedWithoutALockForAnOrdinaryUser) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the unprivileged run covers this";
    QTemporaryDir dir;
    platform::testing::MakeReadOnly(dir.path());
    const QString error = ErrorText([&] { platform::FolderLock lock(dir.path(), kShortWait); });
    platform::testing::MakeWritable(dir.path());
    EXPECT_EQ(error, QString());
}

}  // namespace
