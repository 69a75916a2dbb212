/*
 * Builds the `view` command in three nested steps, each returned by the one before: declare the
 * folder option, read it from the parsed line, then run the job that calls `open`.
 */
#include <QCoreApplication>
#include <utility>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "platform/error.h"

namespace glyphkiln {

platform::Command ViewCommand(std::function<void(const QString& gameFolder)> open) {
    const auto declare = [open = std::move(open)](QCommandLineParser& parser) {
        const QCommandLineOption folder = platform::GameFolderOption();
        parser.addOption(folder);
        // Captures by value because this lambda is returned and outlives the call whose local
        // `folder` it reads.
        return [=](const QCommandLineParser& parsed, platform::Prompts&) -> platform::Job {
            const QString gameFolder = platform::GameFolderFrom(parsed, folder);
            return [open, gameFolder] {
                // An empty `open` throws only when the job runs, so the command can still be
                // declared and parsed without it.
                if (!open)
                    throw platform::Error(GlyphkilnCommandLineTexts::tr(
                        "The view opens in a window; its module was not loaded."));
                open(gameFolder);
            };
        };
    };
    return {QStringLiteral("view"), GlyphkilnCommandLineTexts::tr("[-C DIR]"),
            GlyphkilnCommandLineTexts::tr(
                "Opens a window for proofreading the built sheets \"a.bin\" and \"b.bin\": "
                "zoomed, with the cell grid, each finding of check (for the folder's settings) "
                "marked on its cell and listed beside, a find box, and a line of text or a "
                "save's names drawn from the sheets. It reloads what changes on the disk, takes "
                "no lock and writes nothing."),
            declare};
}

}  // namespace glyphkiln
