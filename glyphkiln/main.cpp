// glyphkiln: builds the game's glyph sheets from the character table in the current folder; with a
// command word first, does one job of the window without it.
#include "glyphkiln/commandline/command_line.h"
#include "platform/program_main.h"

int main(int argc, char** argv) {
    return platform::RunProgramMain(
        argc, argv,
        {.identity = {.name = QStringLiteral("glyphkiln"),
                      .version = QStringLiteral(PROJECT_VERSION_TEXT),
                      .desktopFileName = QStringLiteral("io.github.quorvane.glyphkiln")},
         .drawingCommands = {QStringLiteral("build"), QStringLiteral("check"),
                             QStringLiteral("render")},
         .commands = glyphkiln::CommandLineCommands,
         .windowCommands = {QStringLiteral("view")},
         .windowModule = QStringLiteral(WINDOW_MODULE),
         .windowModuleFallbacks = {QStringLiteral(WINDOW_MODULE_BUILT),
                                   QStringLiteral(WINDOW_MODULE_INSTALLED)}});
}
