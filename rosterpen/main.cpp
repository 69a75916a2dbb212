// The name editor: one window, nothing kept between runs; with a command word first, the same
// change without the window.
#include "platform/program_main.h"
#include "rosterpen/commandline/command_line.h"

int main(int argc, char** argv) {
    return platform::RunProgramMain(
        argc, argv,
        {.identity = {.name = QStringLiteral("rosterpen"),
                      .version = QStringLiteral(PROJECT_VERSION_TEXT),
                      .desktopFileName = QStringLiteral("io.github.quorvane.rosterpen")},
         // A command needs neither a display nor fonts.
         .drawingCommands = {},
         .commands = rosterpen::CommandLineCommands,
         .windowCommands = {},
         .windowModule = QStringLiteral(WINDOW_MODULE),
         .windowModuleFallbacks = {QStringLiteral(WINDOW_MODULE_BUILT),
                                   QStringLiteral(WINDOW_MODULE_INSTALLED)}});
}
