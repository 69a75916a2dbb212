/*
 * Turns the launcher's process into the tool's. StartInFolder checks the program, enters the
 * folder and then calls execv; a step that fails goes to Fail, which joins the step, the path and
 * the system's reason in one platform::Error.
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

void StartInFolder(const QString& toolPath, const QString& tool, const QString& folder) {
    // toolPath should be absolute: it is checked here, but execv looks it up after the change of
    // folder.
    const QFileInfo program(toolPath);
    if (!program.isFile() || !program.isExecutable())
        Fail(LauncherTexts::tr("Program not found"), toolPath, ENOENT);
    const QByteArray folderName = QFile::encodeName(folder);
    if (::chdir(folderName.constData()) != 0)
        Fail(LauncherTexts::tr("Cannot enter folder"), folder, errno);
    ::setenv("PWD", folderName.constData(), 1);

    // For rosterpen in /r/game, argv[0] is "/r/game/rosterpen", though no such file need exist;
    // execv takes the program from `path`.
    QByteArray startedAs = QFile::encodeName(QDir(folder).filePath(tool));
    const QByteArray path = QFile::encodeName(toolPath);
    char* const arguments[] = {startedAs.data(), nullptr};
    ::execv(path.constData(), arguments);
    // Reached only when execv fails, as a successful call does not return.
    Fail(LauncherTexts::tr("Cannot start"), toolPath, errno);
}

}  // namespace launcher
