/*
 * Checks that replacing a file is all or nothing when the write is cut short, once by a file size
 * limit inside this process and once by killing a separate writer program. Both tests start from a
 * complete old file and then read back what stands at the path.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <random>

#include "platform/full_path.h"
#include "platform/session/whole_file.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/fixture_files.h"
#include "platform/testing/qt_printers.h"

namespace {

TEST(WholeFileFaults, AWriteFailingPartWayLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    const std::string old(3000, 'A');
    platform::WriteWholeFile(path, old);
    QString error;
    {
        // The 3000 old bytes are written before the limit applies; the million new ones run into
        // it at 100,000. The block lifts the limit again before the checks.
        platform::testing::ScopedFileSizeLimit limit(100'000);
        try {
            platform::WriteWholeFile(path, std::string(1'000'000, 'B'));
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    EXPECT_TRUE(error.startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(platform::FullPath(path))))
        << error.toStdString();
    EXPECT_EQ(platform::testing::ReadFixture(path), old);
    // No temporary file is left behind beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.bin"});
}

TEST(WholeFileFaults, AKilledWriterLeavesTheOldOrTheNewFileNeverAMix) {
    const QString writer = QCoreApplication::applicationDirPath() + "/whole_file_writer";
    ASSERT_TRUE(QFileInfo::exists(writer));
    QTemporaryDir dir;
    const QString path = dir.filePath("ffff.tbl");
    constexpr size_t kSize = 16 << 20;  // large enough that a kill often lands inside a write
    // The file starts as 'A' and run 0 writes 'B', so successive runs alternate and old content
    // can be told from new.
    platform::WriteWholeFile(path, std::string(kSize, 'A'));
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delayMs(0, 60);
    for (int run = 0; run < 12; ++run) {
        // Each run writes its own letter; once it has finished one replacement, a kill inside any
        // later replacement must leave that letter everywhere.
        const char letter = run % 2 ? 'A' : 'B';
        QProcess process;
        process.start(writer, {path, QString::number(kSize), QString(QChar(letter))});
        ASSERT_TRUE(process.waitForStarted());
        // The writer's output is the sign that one replacement is done. A kill before it could
        // rightly leave the previous run's letter and fail the check below.
        ASSERT_TRUE(process.waitForReadyRead(30'000)) << "the writer never finished a write";
        QThread::msleep(delayMs(random));
        process.kill();
        process.waitForFinished();
        const std::string now = platform::testing::ReadFixture(path);
        // The size catches a shortened file, the search a mixed one.
        ASSERT_EQ(now.size(), kSize);
        ASSERT_EQ(now.find_first_not_of(letter), std::string::npos)
            << "mixed content after run " << run;
    }
}

}  // namespace
