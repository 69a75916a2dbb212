// The readers take only regular files within their bound, and the pristine copy is never written
// through a link or over anything that is not a file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/full_path.h"
#include "platform/session/byte_file.h"
#include "platform/session/folder_session.h"
#include "platform/session/whole_file.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"
#include "platform/testing/session_jobs.h"

namespace {

using platform::FullPath;
using platform::testing::ErrorText;
using platform::testing::ReadFixture;
using platform::testing::WriteFixture;

constexpr std::int64_t kBound = 64;

// The names in a folder, hidden ones and links included.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

// What is at a path, looked at without following a link: the type bits of lstat(), 0 for nothing.
unsigned TypeAt(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

void MakeFifo(const QString& path) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
}

struct BackupCase {
    const char* label;
    std::function<void(const QTemporaryDir&, const QString& backup)> put;  // what stands there
    const char* said;  // after `Cannot create file "<backup>". `; empty: the job goes on
};

TEST(PristineCopy, TheBackupPathIsNeverFollowed) {
    const BackupCase cases[] = {
        {"nothing: the copy is made", [](auto&, auto&) {}, ""},
        {"a file: it is the backup", [](auto&, auto& b) { WriteFixture(b, "earlier"); }, ""},
        {"a link to an unrelated file",
         [](auto& d, auto& b) {
             WriteFixture(d.filePath("unrelated"), "unrelated");
             ASSERT_TRUE(QFile::link(d.filePath("unrelated"), b));
         },
         "A symbolic link to \"%1\" stands there, and a backup is never written through a link. "
         "Move it away and try again."},
        {"a dangling link",
         [](auto& d, auto& b) { ASSERT_TRUE(QFile::link(d.filePath("elsewhere"), b)); },
         "A symbolic link to \"%1\" stands there, and a backup is never written through a link. "
         "Move it away and try again."},
        {"a link to a folder",
         [](auto& d, auto& b) {
             ASSERT_TRUE(QDir().mkpath(d.filePath("somewhere")));
             ASSERT_TRUE(QFile::link(d.filePath("somewhere"), b));
         },
         "A symbolic link to \"%1\" stands there, and a backup is never written through a link. "
         "Move it away and try again."},
        {"a folder", [](auto&, auto& b) { ASSERT_TRUE(QDir().mkpath(b)); },
         "It is a folder, not a backup file. Move it away and try again."},
        {"a FIFO", [](auto&, auto& b) { MakeFifo(b); },
         "It is a FIFO (named pipe), not a backup file. Move it away and try again."},
    };
    // Every backup the tools make goes through this one call; their names only differ.
    const char* originals[] = {"FF7.exe", "menu_us.lgp", "save00.ff7", "ffff.tbl"};
    for (const char* name : originals) {
        for (const BackupCase& c : cases) {
            SCOPED_TRACE(std::string(name) + ": " + c.label);
            QTemporaryDir dir;
            const QString original = dir.filePath(name);
            const QString backup = original + ".bak";
            WriteFixture(original, "original");
            c.put(dir, backup);
            const unsigned typeBefore = TypeAt(backup);
            const QString target = QFileInfo(backup).symLinkTarget();
            const QStringList before = Entries(dir.path());

            const QString error =
                ErrorText([&] { platform::testing::KeepPristineCopy(original, kBound); });

            if (*c.said == 0) {
                EXPECT_EQ(error, QString());
                EXPECT_EQ(TypeAt(backup), unsigned(S_IFREG));
                EXPECT_EQ(ReadFixture(backup), typeBefore ? "earlier" : "original");
                continue;
            }
            EXPECT_EQ(error, QStringLiteral("Cannot create file \"%1\". %2")
                                 .arg(FullPath(backup), QString::fromUtf8(c.said).arg(target)));
            // Nothing was written anywhere: not at the link's target, not beside the backup.
            EXPECT_EQ(TypeAt(backup), typeBefore);
            EXPECT_EQ(Entries(dir.path()), before);
            EXPECT_EQ(ReadFixture(original), "original");
            if (QFileInfo(target).isFile()) {
                EXPECT_EQ(ReadFixture(target), "unrelated");
            }
        }
    }
}

// Each way a reader opens a file, over each thing that is not a regular file within the bound.
struct Reader {
    const char* name;
    std::function<void(const QString&)> read;
    bool copies;  // the pristine copy: its refusal names the copy first, or the link it is
                  // refused to write through
};

const Reader kReaders[] = {
    {"ReadWholeFile", [](const QString& p) { platform::ReadWholeFile(p, kBound); }, false},
    {"ByteFile::OpenForReading",
     [](const QString& p) { platform::ByteFile::OpenForReading(p, kBound); }, false},
    {"KeepPristineCopy", [](const QString& p) { platform::testing::KeepPristineCopy(p, kBound); },
     true},
};

struct Input {
    const char* label;
    std::function<void(const QTemporaryDir&, const QString& path)> put;
    const char* said;  // the reason after `Cannot open file "<path>". `; empty: read
};

TEST(RegularFiles, EveryReaderRefusesWhatIsNoRegularFileWithinItsBoundAtOnce) {
    const Input inputs[] = {
        {"a FIFO", [](auto&, auto& p) { MakeFifo(p); },
         "It is a FIFO (named pipe), not a regular file."},
        {"a link to a device",
         [](auto&, auto& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); },
         "It is a device, not a regular file."},
        {"a folder", [](auto&, auto& p) { ASSERT_TRUE(QDir().mkpath(p)); },
         "It is a folder, not a regular file."},
        {"a file above the bound",
         [](auto&, auto& p) { WriteFixture(p, std::string(kBound + 1, 'x')); },
         "It holds 65 bytes, more than the 64 bytes it can hold here."},
        {"a file at the bound", [](auto&, auto& p) { WriteFixture(p, std::string(kBound, 'x')); },
         ""},
        {"a link to a file",
         [](auto& d, auto& p) {
             WriteFixture(d.filePath("real"), "real");
             ASSERT_TRUE(QFile::link(d.filePath("real"), p));
         },
         ""},
    };
    for (const Reader& reader : kReaders) {
        for (const Input& input : inputs) {
            SCOPED_TRACE(std::string(reader.name) + " on " + input.label);
            QTemporaryDir dir;
            const QString path = dir.filePath("FF7.exe");
            input.put(dir, path);
            const QString error = ErrorText([&] { reader.read(path); });
            if (*input.said == 0) {
                EXPECT_EQ(error, QString());
                continue;
            }
            QString refusal = QStringLiteral("Cannot open file \"%1\". %2")
                                  .arg(FullPath(path), QString::fromUtf8(input.said));
            // A file a job writes names where its link leads, before it is opened.
            if (reader.copies && QFileInfo(path).isSymLink()) {
                refusal = QStringLiteral(
                              "Cannot write through \"%1\": it is a symbolic link to "
                              "\"%2\", which is a device. A link is written through "
                              "only to a regular file owned by the link's owner. "
                              "Nothing was changed")
                              .arg(FullPath(path), QFileInfo(path).symLinkTarget());
            }
            EXPECT_EQ(error, reader.copies && !QFileInfo(path).isSymLink()
                                 ? QStringLiteral("Cannot create file \"%1.bak\". %2")
                                       .arg(FullPath(path), refusal)
                                 : refusal);
            EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
        }
    }
}

// A FIFO exchanged with the file between a reader's look at the name and its opening: the reader
// checks what it opened, so it never blocks on the FIFO nor reads it as the file. A reader that
// opened the FIFO by name is let go by a writer at the end and then reads it as empty.
TEST(RegularFiles, AFifoSwappedInAfterTheLookIsRefusedNotRead) {
    const std::pair<const char*, std::function<std::string(const QString&)>> readers[] = {
        {"ReadWholeFile", [](const QString& p) { return platform::ReadWholeFile(p, kBound); }},
        {"ByteFile::OpenForReading",
         [](const QString& p) {
             platform::ByteFile file = platform::ByteFile::OpenForReading(p, kBound);
             std::string bytes(std::size_t(file.Size()), '\0');
             file.Read(bytes.data(), std::int64_t(bytes.size()));
             return bytes;
         }},
    };
    for (const auto& [name, read] : readers) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        const QString path = dir.filePath("ffff.tbl");
        const QString other = dir.filePath("other");
        WriteFixture(path, "C0A1=x\n");
        MakeFifo(other);
        const QByteArray a = QFile::encodeName(path), b = QFile::encodeName(other);
        std::atomic<bool> readsDone{false};
        std::thread swapper([&] {
            for (int i = 0; i < 20000 && !readsDone; ++i)
                ::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE);
            // Free a reader blocked in opening the FIFO, whichever name it stands at now.
            while (!readsDone) {
                for (const QByteArray& at : {a, b}) {
                    const int fd = ::open(at.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) ::close(fd);
                }
                std::this_thread::yield();
            }
        });
        int refused = 0;
        for (int i = 0; i < 4000; ++i) {
            const QString error = ErrorText([&] { EXPECT_EQ(read(path), "C0A1=x\n"); });
            if (error.isEmpty()) continue;
            ++refused;
            EXPECT_TRUE(error.contains(QStringLiteral("not a regular file")))
                << error.toStdString();
        }
        readsDone = true;
        swapper.join();
        EXPECT_GT(refused, 0) << "the FIFO never stood at the name when it was read";
    }
}

}  // namespace
