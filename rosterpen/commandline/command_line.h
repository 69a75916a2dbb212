#pragma once

#include "platform/command_line.h"

namespace rosterpen {

/// rosterpen's command words, each running the calls of the window's change without the window.
platform::CommandSet CommandLineCommands();

/// `names`: the nine names a slot holds, read through the game folder's table.
platform::Command NamesCommand();

/// `rename`: the change of "更改名字" on one slot, with the table of the game folder.
platform::Command RenameCommand();

}  // namespace rosterpen
