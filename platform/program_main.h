#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "platform/command_line.h"

namespace platform {

/// Who a program is: the same with or without its window.
struct ProgramIdentity {
    QString name;  // application name, as in --version
    QString version;
    QString desktopFileName;  // the desktop entry's name without ".desktop"
};

/// Sets the application's name, version and desktop entry and the user's language; needs the
/// application object.
void SetIdentity(const ProgramIdentity& identity);

/// What sets one of the programs apart in its `main()`: who it is, its commands and its window.
struct ProgramMain {
    ProgramIdentity identity;
    // The command words that draw with fonts, on the offscreen platform; the others, help and the
    // version need Qt Core alone, which starts and ends without the platform and fontconfig.
    QStringList drawingCommands;
    std::function<CommandSet()> commands;
    // The command words that open a window of their own, with Qt Widgets: the window's module runs
    // them, and the command line only gives their help.
    QStringList windowCommands;
    // The module that holds the window and Qt Widgets, relative to the folder of the executable
    // (links resolved): a command never loads it, and the current folder never supplies it.
    QString windowModule;
    // Where a copy of the program away from its module finds one: absolute paths, taken only
    // where the administrator or the user owns the module and every folder on its way.
    QStringList windowModuleFallbacks;
};

/// The whole of a program's `main()`: with a command word first (or help or the version asked
/// for), runs that command without the window; otherwise loads the window's module and runs it.
/// Returns the exit status.
int RunProgramMain(int argc, char** argv, const ProgramMain& program);

/// Whether a module outside the program's own folder may be loaded: the file and every folder on
/// its way, links resolved, belong to the administrator or the user running it, and nobody else
/// can change them (a folder others may write to only with the sticky bit and the administrator as
/// owner, as /tmp; group write only where the group is the user's private one). So another user
/// cannot plant a module where a build folder once stood.
bool IsTrustedModule(const QString& path);

/// The function a window module exports under the name `kWindowEntry`: the window's `main()`.
using WindowEntry = int(int argc, char** argv, const ProgramIdentity& identity);
inline constexpr char kWindowEntry[] = "RunProgramWindow";

}  // namespace platform
