// The window of rosterpen, loaded by the program when no command word is given.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <type_traits>

#include "platform/window_main.h"
#include "rosterpen/window/name_editor_window.h"

namespace {

// The folder of the program as it was started: a link or launcher that starts the installed
// program under a name inside the game folder makes the table land where glyphkiln reads it.
// applicationDirPath() would see through to /usr/bin.
QString StartedFromFolder() {
    const QString startedAs = QDir::fromNativeSeparators(QCoreApplication::arguments().value(0));
    if (startedAs.contains(u'/')) return QFileInfo(startedAs).absolutePath();
    return QCoreApplication::applicationDirPath();
}

}  // namespace

PLATFORM_WINDOW_ENTRY int RunProgramWindow(int argc, char** argv,
                                           const platform::ProgramIdentity& identity) {
    return platform::RunWindowMain(
        argc, argv, identity,
        {.title = QString::fromLatin1(rosterpen::kApplicationTitle), .titleIsDisplayName = true},
        // The game folder is the current directory; the table is saved beside the program.
        [](platform::Prompts& prompts) -> std::unique_ptr<QWidget> {
            return std::make_unique<rosterpen::NameEditorWindow>(prompts, QDir::currentPath(),
                                                                 StartedFromFolder());
        });
}
static_assert(std::is_same_v<decltype(RunProgramWindow), platform::WindowEntry>);
