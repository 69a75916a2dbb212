/*
 * Starts a tool by replacing the launcher's own process, so the tool keeps its process id,
 * environment and standard streams. StartInFolder checks the program, enters the folder and only
 * then calls execv; each failing step goes through Fail, which throws a platform::Error with the
 * path and the system's reason.
 */
#include "launcher/start_in_folder.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "launcher/launcher_texts.h"
#include "platform/error.h"

namespace launcher {

namespace {
[[noreturn]] void Fail(const QString& what, const QString& path, int error) {
    throw platform::Error(QStringLiteral("%1 \"%2\": %3")
                              .arg(what, QDir::toNativeSeparators(path),
                                   QString::fromLocal8Bit(std::strerror(error))));
}
}  // namespace

QString ToolBeside(const QString& launcherFolder, const QString& tool) {
    return QDir(launcherFolder).filePath(tool);
}

void StartInFolder(const QString& toolPath, const QString& tool, const QString& folder,
                   const QStringList& arguments) {
    // Checked before chdir, so a missing tool leaves the working folder as it was.
    const QFileInfo program(toolPath);
    if (!program.isFile() || !program.isExecutable())
        Fail(LauncherTexts::tr("Program not found"), toolPath, ENOENT);
    const QByteArray folderName = QFile::encodeName(folder);
    if (::chdir(folderName.constData()) != 0)
        Fail(LauncherTexts::tr("Cannot enter folder"), folder, errno);
    ::setenv("PWD", folderName.constData(), 1);

    const QByteArray startedAs = QFile::encodeName(QDir(folder).filePath(tool));
    // Resolved by execv after the chdir, so toolPath has to be absolute.
    const QByteArray path = QFile::encodeName(toolPath);
    std::vector<QByteArray> words{startedAs};
    for (const QString& argument : arguments) words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // argv points into the arrays held by words, hence the loop by reference; words must stay
    // unchanged until execv.
    for (QByteArray& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(path.constData(), argv.data());
    // Reached only when execv failed.
    Fail(LauncherTexts::tr("Cannot start"), toolPath, errno);
}

}  // namespace launcher
