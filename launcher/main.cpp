// Starts glyphkiln or rosterpen inside a game folder the user chooses, so an installed copy
// behaves like one copied into that folder.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <memory>

#include "i18n/language.h"
#include "launcher/folder_choice.h"
#include "launcher/launch_request.h"
#include "launcher/start_in_folder.h"
#include "platform/command_line.h"
#include "platform/error.h"
#include "platform/help_text.h"
#include "platform/qt_prompts.h"

// Parses the command line twice: AnswerTo decides which application object to create, and the
// second parse runs once the language is installed, so that the texts shown are translated. The
// exit status is 2 for a refused command line, 1 when the guarded start fails, and 0 for help,
// version or a cancelled choice. After a successful start, the status is the tool's own.
int main(int argc, char** argv) {
    // Only starting a tool needs a display: help, version and usage answer on any terminal.
    const launcher::CommandLineAnswer answer =
        launcher::AnswerTo(platform::ArgumentsOf(argc, argv));
    const std::unique_ptr<QCoreApplication> application =
        answer == launcher::CommandLineAnswer::StartTool
            ? std::make_unique<QApplication>(argc, argv)
            : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("run-in-game-folder"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION_TEXT));
    // Must precede DescribeCommandLine, which looks its texts up at the time of the call.
    i18n::UseSystemLanguage();

    QCommandLineParser parser;
    launcher::DescribeCommandLine(parser);
    const bool parsed = parser.parse(QCoreApplication::arguments());
    switch (answer) {
        case launcher::CommandLineAnswer::ShowHelp:
            platform::PrintResult(platform::HelpNamingProgram(parser));
            return 0;
        case launcher::CommandLineAnswer::ShowVersion:
            platform::PrintResult(platform::VersionText());
            return 0;
        case launcher::CommandLineAnswer::ShowUsage:
            // Only a failed parse has an error text, such as one for an unknown option. A wrong
            // tool name parses well and gets the usage alone.
            if (!parsed) platform::PrintError(parser.errorText());
            platform::PrintError(launcher::UsageText());
            return 2;
        case launcher::CommandLineAnswer::StartTool:
            break;
    }

    // StartTool means AnswerTo already ran these checks without an error, so this call is for the
    // values.
    const launcher::LaunchRequest request = launcher::ParseArguments(
        parser.positionalArguments(), parser.isSet(QString::fromLatin1(launcher::kViewOption)));
    platform::QtPrompts errors(launcher::ToolTitle(request.tool));
    launcher::QtFolderPrompts prompts(request.tool);
    const bool ranThrough = platform::RunGuarded(errors, [&] {
        const auto folder = launcher::ChooseGameFolder(request, QDir::currentPath(), prompts);
        // Giving up is not an error: nothing is started and no message is shown.
        if (!folder) return;
        launcher::StartInFolder(
            launcher::ToolBeside(QCoreApplication::applicationDirPath(), request.tool),
            request.tool, *folder, request.toolArguments);
    });
    return ranThrough ? 0 : 1;
}
