#pragma once

#include "platform/command_line.h"

namespace history {

/// `history`: the game folder's jobs, newest first, one line each; `--keep-jobs` and
/// `--keep-bytes` set how much of it the folder keeps.
platform::Command HistoryCommand();

/// `undo [N]`: puts back the files of the newest job (or job N) of the game folder's history.
platform::Command UndoCommand();

/// `redo`: puts back what the newest undo took away.
platform::Command RedoCommand();

}  // namespace history
