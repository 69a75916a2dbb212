/*
 * Checks a command line of tool name and optional folder, and finds the game folder a path stands
 * for. Its messages are fixed literals with Chinese and English side by side, so they need no
 * translator installed. ParseArguments and the usage text share the list in KnownTools.
 */
#include "packaging/launcher/launch_request.h"

#include <QDir>
#include <QFileInfo>

#include "platform/error.h"
#include "platform/game_path.h"

namespace launcher {

namespace {
const QString kGameExecutable = QStringLiteral("FF7.exe");

QString UsageText() {
    return QStringLiteral("用法 / Usage: run-in-game-folder %1 [游戏文件夹 / GAME FOLDER]")
        .arg(KnownTools().join(u'|'));
}
}  // namespace

const QStringList& KnownTools() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList tools{QStringLiteral("glyphkiln"), QStringLiteral("rosterpen")};
    return tools;
}

LaunchRequest ParseArguments(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments.size() > 2 || !KnownTools().contains(arguments.first()))
        throw platform::Error(UsageText());
    return {arguments.first(), arguments.size() == 2 ? arguments.last() : QString()};
}

QString ToolTitle(const QString& tool) {
    return tool.isEmpty() ? tool : tool.left(1).toUpper() + tool.mid(1);
}

QString GameFolderOf(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw platform::Error(QStringLiteral("找不到文件夹 / Folder not found: \"%1\"")
                                  .arg(QDir::toNativeSeparators(path)));
    // A file gives the folder around it: "/r/game/FF7.exe" becomes "/r/game".
    return QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

bool HoldsGame(const QString& folder) {
    // isFile() is false for a missing path and for a folder alike.
    return QFileInfo(platform::ResolveGamePath(folder, kGameExecutable)).isFile();
}

}  // namespace launcher
