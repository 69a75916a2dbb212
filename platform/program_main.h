#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/command_line.h"

namespace platform {

class Prompts;

/// What sets one of the programs apart in its `main()`: who it is, its commands and its window.
struct ProgramMain {
    QString name;  // application name, as in --version
    QString version;
    QString desktopFileName;  // the desktop entry's name without ".desktop"
    QString title;            // the caption of every message and error box
    bool titleIsDisplayName;  // the title also heads the window's caption
    // The command words that draw with fonts, on the offscreen platform; the others, help and the
    // version need Qt Core alone, which starts and ends without the platform and fontconfig.
    QStringList drawingCommands;
    std::function<CommandSet()> commands;
    // The main window, answering through the prompts; it lives until the event loop ends.
    std::function<std::unique_ptr<QWidget>(Prompts& prompts)> window;
};

/// The whole of a program's `main()`: with a command word first (or help or the version asked
/// for), runs that command without the window; otherwise opens the window. Both ways set the name,
/// version and language alike. Returns the exit status.
int RunProgramMain(int argc, char** argv, const ProgramMain& program);

}  // namespace platform
