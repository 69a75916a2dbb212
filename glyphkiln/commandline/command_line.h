#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/command_line.h"

namespace glyphkiln {

struct Finding;

/// Prints check's findings, one a line (many keys grouped, or every key with `everyKey`), the
/// script files' count line where they were checked, and the counts for the game folder's table;
/// throws (exit status 1) when any is an error.
void ReportFindings(const std::vector<Finding>& findings, const QString& gameFolder,
                    const QString& source, bool everyKey = false,
                    const std::optional<QString>& scriptCounts = {});

/// Says on standard error when the game folder's sheets may not show what its table holds; with
/// `strict` refuses them instead, the warning followed by `refused` (what was left undone).
void WarnOrRefuseStaleSheets(const QString& gameFolder, bool strict, const QString& refused);

/// The spacing options of "剧情间距" and "菜单间距", "A" to "E", in the order of their indexes.
const QStringList& SpacingWords();

/// glyphkiln's command words, each running the calls of a window handler without the window.
platform::CommandSet CommandLineCommands();

/// `build`: the sheet build of "写全部字", with the window's settings as options.
platform::Command BuildCommand();

/// `install-font menu|story`: "写入菜单" or "写入剧情".
platform::Command InstallFontCommand();

/// `spacing`: the story and menu spacing choices, written without the start-up reset.
platform::Command SpacingCommand();

/// `render`: a sheet file, or a line of text drawn from the built sheets, as a picture.
platform::Command RenderCommand();

/// `view [-C DIR]`: the proofreading window. Its job hands the game folder to `open`, which the
/// window's module gives; without one (the program's own command line) the job fails.
platform::Command ViewCommand(std::function<void(const QString& gameFolder)> open);

/// `check`: the table's rows and the fonts' glyphs, checked without writing anything.
platform::Command CheckCommand();

}  // namespace glyphkiln
