// The windows of glyphkiln, loaded by the program when no command word is given and for `view`.
#include <QDir>
#include <memory>
#include <type_traits>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/window/proof_window.h"
#include "glyphkiln/window/sheet_window.h"
#include "platform/window_main.h"

PLATFORM_WINDOW_ENTRY int RunProgramWindow(int argc, char** argv,
                                           const platform::ProgramIdentity& identity) {
    // The view's job takes the game folder its arguments name; the window opens after it.
    QString viewFolder;
    const platform::WindowCommand view{
        glyphkiln::ViewCommand([&viewFolder](const QString& folder) { viewFolder = folder; }),
        [&viewFolder](platform::Prompts& prompts) -> std::unique_ptr<QWidget> {
            if (viewFolder.isEmpty()) return nullptr;
            return std::make_unique<glyphkiln::ProofWindow>(prompts, viewFolder);
        }};
    return platform::RunWindowMain(
        argc, argv, identity,
        // The window keeps its own caption.
        {.title = QStringLiteral("Glyphkiln"), .titleIsDisplayName = false},
        // The game folder is where the program was started.
        [](platform::Prompts& prompts) -> std::unique_ptr<QWidget> {
            return std::make_unique<glyphkiln::SheetWindow>(prompts, QDir::currentPath());
        },
        {view});
}
static_assert(std::is_same_v<decltype(RunProgramWindow), platform::WindowEntry>);
