// Both programs copied into a game folder, as the README's set-up asks, and started from there:
// each opens its window, with the window's module of the build the copies came from.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "platform/testing/program_run.h"
#include "reliability/tool_folders.h"

namespace reliability {
namespace {

// Long enough for a loaded machine to start the program; a window that opens runs until killed.
constexpr int kStartMs = 30000;
// After the module's start, how long the window's event loop must keep the process alive.
constexpr int kRunningMs = 1000;

TEST(CopiedPrograms, OpenTheirWindowsInTheGameFolder) {
    const ToolFolders folders;
    for (const QString& built :
         {QStringLiteral(GLYPHKILN_PROGRAM), QStringLiteral(ROSTERPEN_PROGRAM)}) {
        const QString name = QFileInfo(built).fileName();
        const QString copy = folders.Game() + u'/' + name;
        ASSERT_TRUE(QFile::copy(built, copy)) << copy.toStdString();
        QProcess window;
        window.setProcessEnvironment(platform::testing::ReportingLoadedLibraries(
            platform::testing::EnvironmentWithoutDisplay()));
        window.setWorkingDirectory(folders.Game());
        window.setStandardInputFile(QProcess::nullDevice());
        window.setReadChannel(QProcess::StandardError);
        window.start(QStringLiteral("./") + name,
                     {QStringLiteral("-platform"), QStringLiteral("offscreen")});
        ASSERT_TRUE(window.waitForStarted()) << name.toStdString();
        // The loader reports the window's module as it starts it.
        const QRegularExpression moduleStarts(
            QStringLiteral(R"(calling init: /\S+/%1-window\.so$)").arg(name),
            QRegularExpression::MultilineOption);
        QString err;
        const QDeadlineTimer deadline(kStartMs);
        while (!err.contains(moduleStarts) && window.state() == QProcess::Running &&
               !deadline.hasExpired()) {
            window.waitForReadyRead(int(deadline.remainingTime()));
            err += QString::fromLocal8Bit(window.readAllStandardError());
        }
        EXPECT_TRUE(err.contains(moduleStarts))
            << name.toStdString() << ": " << err.right(2000).toStdString();
        EXPECT_FALSE(window.waitForFinished(kRunningMs))
            << name.toStdString() << " ended: "
            << QString::fromLocal8Bit(window.readAllStandardError()).right(2000).toStdString();
        window.kill();
        window.waitForFinished();
    }
}

}  // namespace
}  // namespace reliability
