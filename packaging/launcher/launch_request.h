#pragma once

#include <QString>
#include <QStringList>

namespace launcher {

/// What the launcher was asked to do: which tool, and the game folder if one was named.
struct LaunchRequest {
    QString tool;
    QString folder;  // empty: ask the user
};

/// The tools the launcher may start; each is installed beside the launcher.
const QStringList& KnownTools();

/// Reads the arguments after the program name: a tool name and an optional game folder.
/// Throws `platform::Error` with the usage text on anything else.
LaunchRequest ParseArguments(const QStringList& arguments);

/// The caption the tool's own windows carry ("Glyphkiln"), used on the launcher's boxes.
QString ToolTitle(const QString& tool);

/// The absolute game folder a named path stands for: a folder itself, or the folder holding a file
/// (so a dropped "FF7.exe" works). Throws `platform::Error` when the path does not exist.
QString GameFolderOf(const QString& path);

/// Whether the folder holds the game's executable, letter case aside.
bool HoldsGame(const QString& folder);

}  // namespace launcher
