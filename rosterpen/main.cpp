// The name editor: one window, no command line, nothing kept between runs.
#include <QApplication>
#include <QDir>

#include "platform/prompts.h"
#include "rosterpen/window/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString title = QString::fromLatin1(rosterpen::kApplicationTitle);
    QApplication::setApplicationDisplayName(title);
    platform::QtPrompts prompts(title);
    // The game folder is the current directory; the table is also saved beside the program.
    rosterpen::TForm1 form(prompts, QDir::currentPath(), QCoreApplication::applicationDirPath());
    prompts.SetParent(&form);
    form.show();
    return app.exec();
}
