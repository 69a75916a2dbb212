// glyphkiln: builds the game's glyph sheets from the character table in the current folder.
#include <QApplication>
#include <QDir>

#include "glyphkiln/window/main_form.h"
#include "i18n/language.h"
#include "platform/prompts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    i18n::UseSystemLanguage();
    QApplication::setApplicationName(QStringLiteral("glyphkiln"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.quorvane.glyphkiln"));
    // The title of every message and error box; the window keeps its own caption.
    platform::QtPrompts prompts(QStringLiteral("Glyphkiln"));
    // The game folder is where the program was started.
    glyphkiln::TForm1 form(prompts, QDir::currentPath());
    prompts.SetParent(&form);
    form.show();
    return app.exec();
}
