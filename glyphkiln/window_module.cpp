// The window of glyphkiln, loaded by the program when no command word is given.
#include <QDir>
#include <memory>
#include <type_traits>

#include "glyphkiln/window/sheet_window.h"
#include "platform/window_main.h"

PLATFORM_WINDOW_ENTRY int RunProgramWindow(int argc, char** argv,
                                           const platform::ProgramIdentity& identity) {
    return platform::RunWindowMain(
        argc, argv, identity,
        // The window keeps its own caption.
        {.title = QStringLiteral("Glyphkiln"), .titleIsDisplayName = false},
        // The game folder is where the program was started.
        [](platform::Prompts& prompts) -> std::unique_ptr<QWidget> {
            return std::make_unique<glyphkiln::SheetWindow>(prompts, QDir::currentPath());
        });
}
static_assert(std::is_same_v<decltype(RunProgramWindow), platform::WindowEntry>);
