/*
 * Gathers rosterpen's command words into one set, with the texts that introduce them. The names
 * and rename words are built in files of their own; history, undo and redo come from the history
 * code that both tools share.
 */
#include "rosterpen/commandline/command_line.h"

#include <QCoreApplication>

#include "history/history_commands.h"
#include "rosterpen/commandline/command_line_texts.h"

namespace rosterpen {

// Each call builds a new set and looks its texts up at that moment, so a translator has to be
// installed before the call.
platform::CommandSet CommandLineCommands() {
    return {
        RosterpenCommandLineTexts::tr(
            "Gives the nine party members of a save slot new Chinese names: each character "
            "of the names gets a row in the character table \"ffff.tbl\", the names go into "
            "the slot as game codes and the slot's checksum is refreshed. Every command works "
            "as the window's \"更改名字\" does, with the same results. On the command line the "
            "table is read from and saved to the game folder (-C, by default the current "
            "folder); it is never saved beside the program."),
        RosterpenCommandLineTexts::tr(
            "Without a command word, rosterpen opens its window in the current folder; Qt's "
            "own options (-platform, -style, ...) then reach the window."),
        {NamesCommand(), RenameCommand(), history::HistoryCommand(), history::UndoCommand(),
         history::RedoCommand()},
    };
}

}  // namespace rosterpen
