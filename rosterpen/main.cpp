// The name editor: one window, nothing kept between runs; with a command word first, the same
// change without the window.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "i18n/language.h"
#include "platform/command_line.h"
#include "platform/qt_prompts.h"
#include "rosterpen/commandline/command_line.h"
#include "rosterpen/window/name_editor_window.h"

namespace {

// The folder of the program as it was started, like the original platform's executable name: a
// link or launcher that starts the installed program under a name inside the game folder makes
// the table land where glyphkiln reads it. applicationDirPath() would see through to /usr/bin.
QString StartedFromFolder() {
    const QString startedAs = QDir::fromNativeSeparators(QCoreApplication::arguments().value(0));
    if (startedAs.contains(u'/')) return QFileInfo(startedAs).absolutePath();
    return QCoreApplication::applicationDirPath();
}

// Name, version and language, the same with or without the window.
void SetIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("rosterpen"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
    i18n::UseSystemLanguage();
}

// A command needs neither a display nor Qt's options; Qt takes none of its arguments.
int RunCommand(int argc, char** argv) {
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    SetIdentity();
    return platform::RunCommandLine(platform::ArgumentsOf(argc, argv),
                                    rosterpen::CommandLineCommands());
}

}  // namespace

int main(int argc, char** argv) {
    if (platform::WantsCommandLine(argc, argv)) return RunCommand(argc, argv);
    QApplication app(argc, argv);
    SetIdentity();
    if (const int status = platform::CheckWindowArguments(QCoreApplication::arguments());
        status != platform::kExitDone)
        return status;
    const QString title = QString::fromLatin1(rosterpen::kApplicationTitle);
    QApplication::setApplicationDisplayName(title);
    QApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.rosterpen"));
    platform::QtPrompts prompts(title);
    // The game folder is the current directory; the table is saved beside the program.
    rosterpen::NameEditorWindow window(prompts, QDir::currentPath(), StartedFromFolder());
    prompts.SetParent(&window);
    window.show();
    return app.exec();
}
