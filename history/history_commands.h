#pragma once

#include "platform/command_line.h"

namespace history {

/// `history`: the game folder's jobs, newest first, one line each; `--keep-jobs` and
/// `--keep-bytes` set how much of it the folder keeps.
platform::Command HistoryCommand();

}  // namespace history
