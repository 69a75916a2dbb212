// Starts glyphkiln or rosterpen inside a game folder the user chooses, so an installed copy
// behaves like one copied into that folder.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "packaging/launcher/folder_choice.h"
#include "packaging/launcher/launch_request.h"
#include "packaging/launcher/start_in_folder.h"
#include "platform/error.h"
#include "platform/prompts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    launcher::LaunchRequest request;
    try {
        request = launcher::ParseArguments(app.arguments().mid(1));
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }

    platform::QtPrompts errors(launcher::ToolTitle(request.tool));
    launcher::QtFolderPrompts prompts(request.tool);
    const bool ranThrough = platform::RunGuarded(errors, [&] {
        const auto folder = launcher::ChooseGameFolder(request, QDir::currentPath(), prompts);
        if (!folder) return;
        launcher::StartInFolder(
            launcher::ToolBeside(QCoreApplication::applicationDirPath(), request.tool),
            request.tool, *folder);
    });
    return ranThrough ? 0 : 1;
}
