#include "platform/window_main.h"

#include <QApplication>
#include <algorithm>
#include <string_view>

#include "platform/platform_texts.h"
#include "platform/qt_prompts.h"

namespace platform {

namespace {

// Qt's desktop platforms need a display: without one, making the application ends the process
// with abort() and a core dump. A platform named in the environment or by Qt's -platform option
// (offscreen) is Qt's to judge.
bool HasDisplay(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-platform" || argument == "--platform" ||
            argument.starts_with("-platform=") || argument.starts_with("--platform="))
            return true;
    }
    return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The window command the arguments name after the program, or the end of `commands`.
std::vector<WindowCommand>::const_iterator FindWindowCommand(
    const std::vector<WindowCommand>& commands, const QStringList& arguments) {
    return std::ranges::find(commands, arguments.value(1),
                             [](const WindowCommand& c) { return c.command.word; });
}

// Without a display: the arguments' usage errors and the window command's own job first, as with
// one, then why no window opens.
int RunWithoutDisplay(int argc, char** argv, const ProgramIdentity& identity,
                      const std::vector<WindowCommand>& commands) {
    const QCoreApplication app(argc, argv);
    SetIdentity(identity);
    const QStringList arguments = QCoreApplication::arguments();
    const auto command = FindWindowCommand(commands, arguments);
    StderrPrompts prompts;
    const int status = command == commands.end()
                           ? CheckWindowArguments(arguments)
                           : RunCommandWord(arguments, command->command, prompts);
    if (status != kExitDone) return status;
    PrintError(PlatformTexts::tr("%1: the window needs a display, and this session has none "
                                 "(neither DISPLAY nor WAYLAND_DISPLAY is set). The commands work "
                                 "without one: %1 --help")
                   .arg(identity.name));
    return kExitFailed;
}

}  // namespace

int RunWindowMain(int argc, char** argv, const ProgramIdentity& identity, const WindowLook& look,
                  const WindowFactory& window, const std::vector<WindowCommand>& commands) {
    if (!HasDisplay(argc, argv)) return RunWithoutDisplay(argc, argv, identity, commands);
    QApplication app(argc, argv);
    SetIdentity(identity);
    const QStringList arguments = QCoreApplication::arguments();
    const auto command = FindWindowCommand(commands, arguments);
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
