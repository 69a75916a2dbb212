#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/command_line.h"
#include "platform/program_main.h"

/// Marks a window module's entry, the name the program looks up (`kWindowEntry`); the module's
/// other names stay hidden.
#define PLATFORM_WINDOW_ENTRY extern "C" __attribute__((visibility("default")))

namespace platform {

class Prompts;

/// The main window, answering through the prompts; it lives until the event loop ends.
using WindowFactory = std::function<std::unique_ptr<QWidget>(Prompts& prompts)>;

/// A command word that opens a window of its own: the command (whose job takes what the window
/// needs from the parsed arguments) and the window it then opens. The program's help lists the
/// same command.
struct WindowCommand {
    Command command;
    WindowFactory window;
};

/// How a program's window presents itself.
struct WindowLook {
    QString title;            // the caption of every message and error box
    bool titleIsDisplayName;  // the title also heads the window's caption
};

/// The window's `main()`, run by a window module's entry: the Widgets application, the program's
/// identity, the real dialogs and the window, or the window of the command word that the arguments
/// left after Qt's own start with. Returns the exit status.
int RunWindowMain(int argc, char** argv, const ProgramIdentity& identity, const WindowLook& look,
                  const WindowFactory& window, const std::vector<WindowCommand>& commands = {});

}  // namespace platform
