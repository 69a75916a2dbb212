// glyphkiln: builds the game's glyph sheets from the character table in the current folder; with a
// command word first, does one job of the window without it.
#include <QDir>
#include <memory>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/window/sheet_window.h"
#include "platform/program_main.h"

int main(int argc, char** argv) {
    return platform::RunProgramMain(
        argc, argv,
        {.name = QStringLiteral("glyphkiln"),
         .version = QStringLiteral(PROJECT_VERSION_TEXT),
         .desktopFileName = QStringLiteral("io.github.quorvane.glyphkiln"),
         // The window keeps its own caption.
         .title = QStringLiteral("Glyphkiln"),
         .titleIsDisplayName = false,
         .drawingCommands = {QStringLiteral("build"), QStringLiteral("check"),
                             QStringLiteral("render")},
         .commands = glyphkiln::CommandLineCommands,
         // The game folder is where the program was started.
         .window = [](platform::Prompts& prompts) -> std::unique_ptr<QWidget> {
             return std::make_unique<glyphkiln::SheetWindow>(prompts, QDir::currentPath());
         }});
}
