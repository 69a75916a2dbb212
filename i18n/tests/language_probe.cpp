// Starts like the programs do, in the language of the system locale, and prints what a user would
// read, one text per line: the refusal of a too short "FF7.exe" (our own text), the error of a
// folder without one (a text of the tools' own that is never translated, followed by the file in
// the language's own form), and the Cancel button
// of a Qt dialog.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "gamefolder/game_path.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "i18n/language.h"
#include "platform/error.h"

namespace {

QString ErrorOf(void (*call)(const QString&), const QString& folder) {
    try {
        call(folder);
    } catch (const platform::Error& e) {
        return e.Text();
    }
    return QStringLiteral("(no error)");
}

void Patch(const QString& folder) { glyphkiln::PatchMenuSpacing(folder, 0); }

void PrintLine(const QString& text) { std::printf("%s\n", text.toUtf8().constData()); }

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    i18n::UseSystemLanguage();

    QTemporaryDir shortGame;
    QTemporaryDir noGame;
    QFile executable(shortGame.filePath(QString::fromLatin1(gamefolder::kExecutableFile)));
    if (!executable.open(QIODevice::WriteOnly) || executable.write("MZ") != 2) return 1;
    executable.close();

    PrintLine(ErrorOf(Patch, shortGame.path()).replace(shortGame.path(), QStringLiteral("GAME")));
    PrintLine(ErrorOf(Patch, noGame.path()).replace(noGame.path(), QStringLiteral("NOGAME")));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    PrintLine(buttons.button(QDialogButtonBox::Cancel)->text());
    return 0;
}
