/*
 * Turns a parsed command line into the save path, slot and game folder that a command works on,
 * and recovers those two folders. Constructing SaveOptions registers its options with the parser,
 * so it has to happen before parsing; From then reads the parsed result, and what it returns feeds
 * Recover.
 */
#include "rosterpen/commandline/save_arguments.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/option_values.h"
#include "platform/session/folder_session.h"
#include "rosterpen/commandline/command_line_texts.h"
#include "rosterpen/namechange/name_change.h"

namespace rosterpen {

namespace {
constexpr int kFirstSlot = 1;
}  // namespace

SaveOptions::SaveOptions(QCommandLineParser& parser)
    : slot_(QStringLiteral("slot"),
            RosterpenCommandLineTexts::tr("The save slot, %1 to %2 (default %1).")
                .arg(kFirstSlot)
                .arg(kSlotCount),
            RosterpenCommandLineTexts::tr("N")),
      folder_(platform::GameFolderOption()) {
    parser.addOptions({slot_, folder_});
    parser.addPositionalArgument(
        QStringLiteral("SAVE"),
        RosterpenCommandLineTexts::tr(
            "The save file, named from the current folder (not from the game folder)."));
}

SaveArguments SaveOptions::From(const QCommandLineParser& parser) const {
    SaveArguments arguments;
    // constFirst needs a non-empty list, so a missing SAVE must have been refused before this
    // call.
    arguments.savePath = parser.positionalArguments().constFirst();
    arguments.slot = platform::IntegerValue(parser, slot_, kFirstSlot, kSlotCount, kFirstSlot);
    arguments.gameFolder = platform::GameFolderFrom(parser, folder_);
    return arguments;
}

void Recover(const SaveArguments& arguments, platform::Prompts& prompts) {
    platform::FolderSession session;
    // A bare name such as save00.ff7 has the path ".", the current folder. Both folders are opened
    // before Begin runs.
    session.Open(QFileInfo(arguments.savePath).path(), platform::FolderUse::Game);
    session.Open(arguments.gameFolder, platform::FolderUse::Game);
    session.Begin(prompts);
}

}  // namespace rosterpen
