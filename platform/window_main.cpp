#include "platform/window_main.h"

#include <QApplication>
#include <algorithm>

#include "platform/qt_prompts.h"

namespace platform {

int RunWindowMain(int argc, char** argv, const ProgramIdentity& identity, const WindowLook& look,
                  const WindowFactory& window, const std::vector<WindowCommand>& commands) {
    QApplication app(argc, argv);
    SetIdentity(identity);
    const QStringList arguments = QCoreApplication::arguments();
    const auto command = std::ranges::find(commands, arguments.value(1),
                                           [](const WindowCommand& c) { return c.command.word; });
    if (command == commands.end()) {
        if (const int status = CheckWindowArguments(arguments); status != kExitDone) return status;
    }
    if (look.titleIsDisplayName) QApplication::setApplicationDisplayName(look.title);
    QtPrompts prompts(look.title);
    if (command != commands.end()) {
        if (const int status = RunCommandWord(arguments, command->command, prompts);
            status != kExitDone)
            return status;
    }
    const std::unique_ptr<QWidget> shown =
        command == commands.end() ? window(prompts) : command->window(prompts);
    // A command that only printed its help opens nothing.
    if (!shown) return kExitDone;
    prompts.SetParent(shown.get());
    shown->show();
    return QApplication::exec();
}

}  // namespace platform
