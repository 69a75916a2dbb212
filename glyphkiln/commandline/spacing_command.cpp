#include <QCoreApplication>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "platform/folder_lock.h"

namespace glyphkiln {

namespace {

constexpr int kNotGiven = -1;

platform::Job PrepareSpacing(const platform::CommandArguments& arguments,
                             platform::Prompts& /*prompts*/) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const QCommandLineOption story(
        QStringLiteral("story"),
        QCoreApplication::translate(
            "glyphkiln::SpacingCommand",
            "The story text's spacing of \"剧情间距\", A to E, written at its three offsets."),
        QCoreApplication::translate("glyphkiln::SpacingCommand", "OPTION"));
    const QCommandLineOption menu(
        QStringLiteral("menu"),
        QCoreApplication::translate(
            "glyphkiln::SpacingCommand",
            "The menus' spacing of \"菜单间距\", A to E, written at its offset."),
        QCoreApplication::translate("glyphkiln::SpacingCommand", "OPTION"));
    QCommandLineParser parser;
    parser.addOptions({folder, story, menu});
    if (!arguments.Parse(parser)) return {};

    const int storyOption = platform::ChoiceValue(parser, story, SpacingWords(), kNotGiven);
    const int menuOption = platform::ChoiceValue(parser, menu, SpacingWords(), kNotGiven);
    if (storyOption == kNotGiven && menuOption == kNotGiven)
        throw platform::UsageError(QCoreApplication::translate("glyphkiln::SpacingCommand",
                                                               "Give --story, --menu or both."));
    const QString gameFolder = platform::GameFolderFrom(parser, folder);

    return [gameFolder, storyOption, menuOption] {
        // Both bytes in one hold of the folder: no other job comes between them.
        const platform::FolderLock lock(gameFolder);
        if (storyOption != kNotGiven) PatchStorySpacing(gameFolder, storyOption);
        if (menuOption != kNotGiven) PatchMenuSpacing(gameFolder, menuOption);
    };
}

}  // namespace

platform::Command SpacingCommand() {
    return {QStringLiteral("spacing"),
            QCoreApplication::translate("glyphkiln::SpacingCommand", "[options]"),
            QCoreApplication::translate(
                "glyphkiln::SpacingCommand",
                "Writes the character spacing of the story text, of the menus or of both "
                "into \"FF7.exe\", as a choice in \"剧情间距\" or \"菜单间距\" does. Only the "
                "bytes asked for change: unlike the window's start, nothing is first put "
                "back to B."),
            PrepareSpacing};
}

}  // namespace glyphkiln
