// The name editor: one window, nothing kept between runs; with a command word first, the same
// change without the window.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

#include "platform/program_main.h"
#include "rosterpen/commandline/command_line.h"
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

int main(int argc, char** argv) {
    return platform::RunProgramMain(
        argc, argv,
        {.name = QStringLiteral("rosterpen"),
         .version = QStringLiteral(PROJECT_VERSION_TEXT),
         .desktopFileName = QStringLiteral("io.github.quorvane.rosterpen"),
         .title = QString::fromLatin1(rosterpen::kApplicationTitle),
         .titleIsDisplayName = true,
         // A command needs neither a display nor fonts.
         .drawingCommands = {},
         .commands = rosterpen::CommandLineCommands,
         // The game folder is the current directory; the table is saved beside the program.
         .window = [](platform::Prompts& prompts) -> std::unique_ptr<QWidget> {
             return std::make_unique<rosterpen::NameEditorWindow>(prompts, QDir::currentPath(),
                                                                  StartedFromFolder());
         }});
}
