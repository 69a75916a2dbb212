#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "platform/program_main.h"

/// Marks a window module's entry, the name the program looks up (`kWindowEntry`); the module's
/// other names stay hidden.
#define PLATFORM_WINDOW_ENTRY extern "C" __attribute__((visibility("default")))

namespace platform {

class Prompts;

/// The main window, answering through the prompts; it lives until the event loop ends.
using WindowFactory = std::function<std::unique_ptr<QWidget>(Prompts& prompts)>;

/// How a program's window presents itself.
struct WindowLook {
    QString title;            // the caption of every message and error box
    bool titleIsDisplayName;  // the title also heads the window's caption
};

/// The window's `main()`, run by a window module's entry: the Widgets application, the program's
/// identity, the real dialogs and the window. Returns the exit status.
int RunWindowMain(int argc, char** argv, const ProgramIdentity& identity, const WindowLook& look,
                  const WindowFactory& window);

}  // namespace platform
