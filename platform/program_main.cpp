#include "platform/program_main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

#include "i18n/language.h"
#include "platform/qt_prompts.h"

namespace platform {

namespace {

// Name, version and language, the same with or without the window.
void SetIdentity(const ProgramMain& program) {
    QCoreApplication::setApplicationName(program.name);
    QCoreApplication::setApplicationVersion(program.version);
    QGuiApplication::setDesktopFileName(program.desktopFileName);
    i18n::UseSystemLanguage();
}

// Qt takes none of a command's arguments: they all belong to the command.
int RunCommand(int argc, char** argv, const ProgramMain& program) {
    int qtArgc = 1;
    const bool draws = CommandDraws(argc, argv, program.drawingCommands);
    if (draws) UseOffscreenPlatformUnlessSet();
    const std::unique_ptr<QCoreApplication> app =
        draws ? std::make_unique<QGuiApplication>(qtArgc, argv)
              : std::make_unique<QCoreApplication>(qtArgc, argv);
    SetIdentity(program);
    return RunCommandLine(ArgumentsOf(argc, argv), program.commands());
}

}  // namespace

int RunProgramMain(int argc, char** argv, const ProgramMain& program) {
    if (WantsCommandLine(argc, argv)) return RunCommand(argc, argv, program);
    QApplication app(argc, argv);
    SetIdentity(program);
    if (const int status = CheckWindowArguments(QCoreApplication::arguments()); status != kExitDone)
        return status;
    if (program.titleIsDisplayName) QApplication::setApplicationDisplayName(program.title);
    QtPrompts prompts(program.title);
    const std::unique_ptr<QWidget> window = program.window(prompts);
    prompts.SetParent(window.get());
    window->show();
    return QApplication::exec();
}

}  // namespace platform
