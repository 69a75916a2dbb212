#pragma once

#include <QString>
#include <QStringList>

namespace launcher {

/// The path of a tool installed beside the launcher.
QString ToolBeside(const QString& launcherFolder, const QString& tool);

/// Replaces this process with the tool, working in `folder` and started under the name
/// "<folder>/<tool>": the tool then finds its working folder and its own folder both to be the game
/// folder, as if a copy were there; `arguments` follow its name. Returns only by throwing
/// `platform::Error`.
[[noreturn]] void StartInFolder(const QString& toolPath, const QString& tool, const QString& folder,
                                const QStringList& arguments = {});

}  // namespace launcher
