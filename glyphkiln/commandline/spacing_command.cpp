/*
 * Provides a command that writes character spacing bytes into the game's executable.
 * DeclareSpacing registers the options and returns a reader, which checks the parsed arguments and
 * then returns the job to run. For a dry run that job is PrintSpacingPlan, which prints the
 * planned bytes and writes nothing; otherwise the job opens a folder session, starts a history
 * entry and patches inside it. The chosen spacings travel as indexes into SpacingWords, with
 * kNotGiven for an option left out.
 */
#include <QCoreApplication>
#include <algorithm>

#include "gamefolder/game_path.h"
#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "history/history_keeper.h"
#include "platform/full_path.h"
#include "platform/session/folder_session.h"

namespace glyphkiln {

namespace {

// Lies outside the list indexes, where 0 is the first word, A. Test for it before calling
// SpacingWords().at() or a patch function.
constexpr int kNotGiven = -1;

// A spacing byte as the user reads it: its value and the option it belongs to, if any.
QString ByteText(std::uint8_t spacingByte) {
    // Padded to two digits: 46 reads 0x2E and 5 reads 0x05. Only the digits go through toUpper, so
    // the x stays small.
    const QString hex = QStringLiteral("0x") +
                        QStringLiteral("%1").arg(spacingByte, 2, 16, QLatin1Char('0')).toUpper();
    // kSpacingChoices and SpacingWords must keep the same order, for the position found in one is
    // the index into the other. A byte of no choice is shown as hex alone.
    const auto found = std::ranges::find(kSpacingChoices, spacingByte, &SpacingChoice::spacingByte);
    if (found == kSpacingChoices.end()) return hex;
    return QStringLiteral("%1 (%2)").arg(hex, SpacingWords().at(found - kSpacingChoices.begin()));
}

// Prints each offset's old and new byte, in the order the patch writes them.
void PrintSpacingPlan(const QString& gameFolder, int storyOption, int menuOption) {
    const QString exe =
        platform::FullPath(gamefolder::GamePath(gameFolder, gamefolder::kExecutableFile));
    for (const SpacingByteChange& change : PlanSpacing(gameFolder, storyOption, menuOption)) {
        const QString line = change.oldByte == change.newByte
                                 ? GlyphkilnCommandLineTexts::tr("\"%1\" at %2 (%3): %4, unchanged")
                                 : GlyphkilnCommandLineTexts::tr("\"%1\" at %2 (%3): %4 -> %5");
        QString text = line.arg(exe)
                           .arg(change.offset)
                           .arg(change.story ? GlyphkilnCommandLineTexts::tr("story")
                                             : GlyphkilnCommandLineTexts::tr("menu"))
                           .arg(ByteText(change.oldByte));
        // Only the text for a changed byte has a %5; Qt warns about an argument without a
        // placeholder.
        if (change.oldByte != change.newByte) text = text.arg(ByteText(change.newByte));
        platform::PrintResult(text);
    }
    platform::PrintResult(platform::NothingWrittenText());
}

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
    const QCommandLineOption dryRun = platform::DryRunOption();
    parser.addOptions({folder, story, menu, dryRun});
    // The options are captured by value, because these locals are gone when the reader runs.
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        const int storyOption = platform::ChoiceValue(parsed, story, SpacingWords(), kNotGiven);
        const int menuOption = platform::ChoiceValue(parsed, menu, SpacingWords(), kNotGiven);
        if (storyOption == kNotGiven && menuOption == kNotGiven)
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("Give --story, --menu or both."));
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        // A dry run leaves here, before any session or history entry exists.
        if (parsed.isSet(dryRun))
            return [=] { PrintSpacingPlan(gameFolder, storyOption, menuOption); };

        // prompts is held by reference and must outlive the job; the other values are copies.
        return [gameFolder, storyOption, menuOption, &prompts] {
            // Both bytes in one hold of the folder: no other job comes between them.
            platform::FolderSession session;
            const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
            // The executable is declared before Begin; the history entry and the patches follow
            // it.
            const platform::PlaceId executable = DeclareExecutable(session, game);
            session.Begin(prompts);
            // Both choices are one job of the history: one undo takes both back.
            QString what = QStringLiteral("spacing");
            // With both options the entry reads "spacing --story A --menu D", the words of the
            // command line.
            if (storyOption != kNotGiven)
                what += QStringLiteral(" --story ") + SpacingWords().at(storyOption);
            if (menuOption != kNotGiven)
                what += QStringLiteral(" --menu ") + SpacingWords().at(menuOption);
            // Named so that it lives through both patches; an unnamed temporary would end before
            // the first.
            const history::HistoryKeeper history(session, game,
                                                 {QStringLiteral("glyphkiln"), what});
            if (storyOption != kNotGiven) PatchStorySpacing(session, executable, storyOption);
            if (menuOption != kNotGiven) PatchMenuSpacing(session, executable, menuOption);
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
