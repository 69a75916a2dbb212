/*
 * Runs a windowed program from its argument check to the end of the event loop, returning early
 * with the check's status when that is not kExitDone.
 */
#include "platform/window_main.h"

#include <QApplication>

#include "platform/qt_prompts.h"

namespace platform {

int RunWindowMain(int argc, char** argv, const ProgramIdentity& identity, const WindowLook& look,
                  const WindowFactory& window) {
    QApplication app(argc, argv);
    SetIdentity(identity);
    if (const int status = CheckWindowArguments(QCoreApplication::arguments()); status != kExitDone)
        return status;
    if (look.titleIsDisplayName) QApplication::setApplicationDisplayName(look.title);
    // Declared before the window, which may keep a reference to it, so it is destroyed after it.
    QtPrompts prompts(look.title);
    const std::unique_ptr<QWidget> shown = window(prompts);
    prompts.SetParent(shown.get());
    shown->show();
    return QApplication::exec();
}

}  // namespace platform
