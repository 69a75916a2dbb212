// The name editor: one window, no command line, nothing kept between runs.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "i18n/language.h"
#include "platform/prompts.h"
#include "rosterpen/window/form1.h"

namespace {

// The folder of the program as it was started, like the original platform's executable name: a
// link or launcher that starts the installed program under a name inside the game folder makes
// the table land where glyphkiln reads it. applicationDirPath() would see through to /usr/bin.
QString StartedFromFolder() {
    const QString startedAs = QDir::fromNativeSeparators(QCoreApplication::arguments().value(0));
    if (startedAs.contains(u'/')) return QFileInfo(startedAs).absolutePath();
    return QCoreApplication::applicationDirPath();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    i18n::UseSystemLanguage();
    const QString title = QString::fromLatin1(rosterpen::kApplicationTitle);
    QApplication::setApplicationDisplayName(title);
    QApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.rosterpen"));
    platform::QtPrompts prompts(title);
    // The game folder is the current directory; the table is saved beside the program.
    rosterpen::TForm1 form(prompts, QDir::currentPath(), StartedFromFolder());
    prompts.SetParent(&form);
    form.show();
    return app.exec();
}
