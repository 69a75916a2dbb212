/*
 * Prints the names a save slot holds, read through the game folder's table. DeclareNames adds the
 * options to the parser, the reader it returns checks the parsed command line, and the job the
 * reader returns works on the files. Both jobs call Recover before they load the selection, so
 * they print what is on disk after it.
 */
#include <QCoreApplication>

#include "platform/error.h"
#include "platform/gbk.h"
#include "rosterpen/commandline/command_line.h"
#include "rosterpen/commandline/command_line_texts.h"
#include "rosterpen/commandline/save_arguments.h"
#include "rosterpen/namechange/name_change.h"

namespace rosterpen {

namespace {

// Does not check that the slot holds a saved game: both callers settle that first. Slots count
// from 1, characters from 0.
void PrintSlotNames(const Selection& selection, int slot) {
    const DecodedNames names = SlotNames(selection, slot);
    for (int k = 0; k < kCharacterCount; ++k) {
        // An empty optional is a field that does not read as a name; its bytes are printed
        // instead, so every character still gets its line.
        const std::optional<std::string>& name = names[std::size_t(k)];
        platform::PrintResult(
            QString::fromLatin1(kCharacterLabels[std::size_t(k)]) + u'\t' +
            (name ? platform::GbkToQString(*name) : FieldInHex(selection.saveData, slot, k)));
    }
}

void PrintNames(const SaveArguments& arguments) {
    const Selection selection = LoadSelection(arguments.gameFolder, arguments.savePath);
    CheckHoldsSavedGame(selection, arguments.slot);
    PrintSlotNames(selection, arguments.slot);
}

void PrintEverySlot(const SaveArguments& arguments) {
    const Selection selection = LoadSelection(arguments.gameFolder, arguments.savePath);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        // A slot without a game is reported and passed over, where a single slot would be an
        // error, so the later slots are still printed.
        if (!HoldsSavedGame(selection, slot)) {
            platform::PrintResult(
                RosterpenCommandLineTexts::tr("Slot %1: no saved game").arg(slot));
            continue;
        }
        platform::PrintResult(RosterpenCommandLineTexts::tr("Slot %1: saved game").arg(slot));
        PrintSlotNames(selection, slot);
    }
}

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareNames(QCommandLineParser& parser) {
    const SaveOptions options(parser);
    const QCommandLineOption all(
        QStringLiteral("all"),
        RosterpenCommandLineTexts::tr(
            "Every slot 1 to 15: its number, whether it holds a saved game, and for a "
            "saved game its nine names."));
    parser.addOption(all);
    // The options are captured by copy because DeclareNames has returned when the reader runs. The
    // jobs hold prompts by reference, so it has to outlive them.
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        const SaveArguments save = options.From(parsed);
        if (!parsed.isSet(all))
            return [save, &prompts] {
                Recover(save, prompts);
                PrintNames(save);
            };
        // Thrown before a job exists, so the mistake is reported before Recover or a load has run.
        if (options.SlotGiven(parsed))
            throw platform::UsageError(
                RosterpenCommandLineTexts::tr("--all and --slot: give one of them, not both."));
        return [save, &prompts] {
            Recover(save, prompts);
            PrintEverySlot(save);
        };
    };
}

}  // namespace

platform::Command NamesCommand() {
    return {QStringLiteral("names"),
            RosterpenCommandLineTexts::tr("[options] SAVE"),
            RosterpenCommandLineTexts::tr(
                "Prints the nine names the slot holds, one line each: the character's "
                "label, a tab and the name, read through the game folder's \"ffff.tbl\" as "
                "the window shows it, the game's own Latin letters as letters. A name that "
                "does not read so shows the twelve bytes of its field in hexadecimal, in "
                "brackets. A slot without a saved game is an error; --all prints every slot."),
            DeclareNames,
            1,
            1};
}

}  // namespace rosterpen
