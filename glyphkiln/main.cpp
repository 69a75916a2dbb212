// glyphkiln: builds the game's glyph sheets from the character table in the current folder; with a
// command word first, does one job of the window without it.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/window/sheet_window.h"
#include "i18n/language.h"
#include "platform/command_line.h"
#include "platform/qt_prompts.h"

namespace {

// Name, version and language, the same with or without the window.
void SetIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("glyphkiln"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.glyphkiln"));
    i18n::UseSystemLanguage();
}

// A command draws with fonts but shows nothing; Qt takes none of its arguments.
int RunCommand(int argc, char** argv) {
    platform::UseOffscreenPlatformUnlessSet();
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    SetIdentity();
    return platform::RunCommandLine(platform::ArgumentsOf(argc, argv),
                                    glyphkiln::CommandLineCommands());
}

}  // namespace

int main(int argc, char** argv) {
    if (platform::WantsCommandLine(argc, argv)) return RunCommand(argc, argv);
    QApplication app(argc, argv);
    SetIdentity();
    if (const int status = platform::CheckWindowArguments(QCoreApplication::arguments());
        status != platform::kExitDone)
        return status;
    // The title of every message and error box; the window keeps its own caption.
    platform::QtPrompts prompts(QStringLiteral("Glyphkiln"));
    // The game folder is where the program was started.
    glyphkiln::SheetWindow window(prompts, QDir::currentPath());
    prompts.SetParent(&window);
    window.show();
    return app.exec();
}
