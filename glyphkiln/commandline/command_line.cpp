/*
 * Gathers the command words into the set the program offers, and holds the stale-sheet warning and
 * the spacing words. The help texts are translated on each call, so they follow the translator
 * installed by then.
 */
#include "glyphkiln/commandline/command_line.h"

#include <QCoreApplication>

#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/sheets/sheet_record.h"
#include "history/history_commands.h"
#include "platform/error.h"

namespace glyphkiln {

void WarnOrRefuseStaleSheets(const QString& gameFolder, bool strict, const QString& refused) {
    const std::optional<QString> warning = StaleSheetsWarning(gameFolder);
    if (!warning) return;
    // A strict caller gets one error holding both sentences with a space between them, and does
    // not continue; otherwise the warning is printed and the caller goes on.
    if (strict) throw platform::Error(*warning + u' ' + refused);
    platform::PrintError(*warning);
}

const QStringList& SpacingWords() {
    // Built once and kept for the program's life, so the returned reference stays valid. Position
    // is meaning: "C" stands for index 2.
    static const QStringList words{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                   QStringLiteral("D"), QStringLiteral("E")};
    return words;
}

platform::CommandSet CommandLineCommands() {
    return {
        GlyphkilnCommandLineTexts::tr(
            "Builds the glyph sheets of the game's Chinese fonts from the character table "
            "\"ffff.tbl\", writes them into the game's menu archive and sets the game's "
            "character spacing. Every command works on the game folder's files as the "
            "window's buttons do, with the same results."),
        GlyphkilnCommandLineTexts::tr(
            "Without a command word, glyphkiln opens its window in the current folder; Qt's "
            "own options (-platform, -style, ...) then reach the window."),
        {BuildCommand(), CheckCommand(), InstallFontCommand(), SpacingCommand(), RenderCommand(),
         ViewCommand(nullptr), history::HistoryCommand(), history::UndoCommand(),
         history::RedoCommand()},
    };
}

}  // namespace glyphkiln
