/*
 * Writes the spacing of the story text, of the menus or of both into the game's executable. The
 * reader turns the letters into option indexes and finds the game folder before any job exists, so
 * usage errors change nothing. The job then takes the folder's lock, recovers the folders and
 * patches what was asked for.
 */
#include <QCoreApplication>

#include "gamefolder/game_path.h"
#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "platform/folder_lock.h"
#include "platform/replacement.h"

namespace glyphkiln {

namespace {

// Lies below every index, since A is 0, so it can't be mistaken for a choice.
constexpr int kNotGiven = -1;

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareSpacing(QCommandLineParser& parser) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const QCommandLineOption story(
        QStringLiteral("story"),
        GlyphkilnCommandLineTexts::tr(
            "The story text's spacing of \"剧情间距\", A to E, written at its three offsets."),
        GlyphkilnCommandLineTexts::tr("OPTION"));
    const QCommandLineOption menu(
        QStringLiteral("menu"),
        GlyphkilnCommandLineTexts::tr(
            "The menus' spacing of \"菜单间距\", A to E, written at its offset."),
        GlyphkilnCommandLineTexts::tr("OPTION"));
    parser.addOptions({folder, story, menu});
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        const int storyOption = platform::ChoiceValue(parsed, story, SpacingWords(), kNotGiven);
        const int menuOption = platform::ChoiceValue(parsed, menu, SpacingWords(), kNotGiven);
        // With neither option the job would have nothing to write, so that is a usage error.
        if (storyOption == kNotGiven && menuOption == kNotGiven)
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("Give --story, --menu or both."));
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);

        return [gameFolder, storyOption, menuOption, &prompts] {
            // Both bytes in one hold of the folder: no other job comes between them.
            const platform::FolderLock lock(gameFolder);
            // Recovery runs under the lock and before the patches, so these work on recovered
            // files.
            platform::RecoverFolders(gamefolder::GameFileFolders(gameFolder), prompts);
            // An option that was not given skips its patch, which leaves its bytes as they are.
            if (storyOption != kNotGiven) PatchStorySpacing(gameFolder, storyOption);
            if (menuOption != kNotGiven) PatchMenuSpacing(gameFolder, menuOption);
        };
    };
}

}  // namespace

platform::Command SpacingCommand() {
    return {QStringLiteral("spacing"), GlyphkilnCommandLineTexts::tr("[options]"),
            GlyphkilnCommandLineTexts::tr(
                "Writes the character spacing of the story text, of the menus or of both "
                "into \"FF7.exe\", as a choice in \"剧情间距\" or \"菜单间距\" does. Only the "
                "bytes asked for change, and the window started afterwards selects them."),
            DeclareSpacing};
}

}  // namespace glyphkiln
