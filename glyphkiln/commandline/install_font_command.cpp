/*
 * Implements the install-font command, which copies the built sheets into the menu archive as its
 * menu font or its story font. InstallFontCommand describes the command and names
 * DeclareInstallFont, which adds the options to a parser and returns a reader; the reader turns
 * the parsed line into a job. The job deals with stale sheets first, then either prints the plan
 * or calls InstallFont.
 */
#include <QCoreApplication>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/gamefiles/archive_injection.h"
#include "glyphkiln/sheets/sheet_record.h"
#include "platform/error.h"
#include "platform/full_path.h"

namespace glyphkiln {

namespace {

// The targets by the words that name them.
const QStringList kTargetWords{QStringLiteral("menu"), QStringLiteral("story")};
// Paired with kTargetWords by position: "story" is found at index 1 and gives kTargets[1],
// FontTarget::Story. A new target needs its entry at the same place in both lists.
constexpr FontTarget kTargets[] = {FontTarget::Menu, FontTarget::Story};

// Prints the areas the sheets would go to and how many of their bytes would change.
void PrintArchivePlan(const QString& gameFolder, FontTarget target) {
    const ArchiveChange change = ComputeArchiveChange(gameFolder, target);
    for (const FontAreaChange& area : change.areas) {
        // The end shown is the last byte inside the area, hence the minus 1: an area of 100 bytes
        // starting at 500 would read "500 to 599".
        platform::PrintResult(
            GlyphkilnCommandLineTexts::tr(
                "\"%1\" at %2 to %3 (%4 font): \"%5\", %6 bytes, %7 of them different")
                .arg(platform::FullPath(change.archivePath))
                .arg(area.start)
                .arg(area.start + kFontAreaBytes - 1)
                .arg(target == FontTarget::Menu ? GlyphkilnCommandLineTexts::tr("menu")
                                                : GlyphkilnCommandLineTexts::tr("story"))
                .arg(platform::FullPath(area.sheetPath))
                .arg(kFontAreaBytes)
                .arg(area.differing));
    }
    platform::PrintResult(platform::NothingWrittenText());
}

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareInstallFont(QCommandLineParser& parser) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const QCommandLineOption strict(
        QStringLiteral("strict"),
        GlyphkilnCommandLineTexts::tr(
            "Refuse sheets that may not show what \"ffff.tbl\" holds (the table changed since "
            "the last build, or the sheets are not the ones it wrote). Without it such sheets are "
            "copied all the same, with a warning."));
    const QCommandLineOption dryRun = platform::DryRunOption();
    parser.addOptions({folder, strict, dryRun});
    parser.addPositionalArgument(
        QStringLiteral("menu|story"),
        GlyphkilnCommandLineTexts::tr(
            "Which font the sheets replace: menu (\"写入菜单\") or story (\"写入剧情\")."));
    // The reader is called after this function has returned, so it captures copies of the options
    // it asks about.
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        // constFirst needs a list that is not empty, so this line relies on the word having been
        // given.
        const QString word = parsed.positionalArguments().constFirst();
        const int index = platform::IndexOfChoice(kTargetWords, word);
        if (index < 0) {
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("\"%1\" is neither menu nor story.").arg(word));
        }
        const FontTarget target = kTargets[index];
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        const bool refuseStale = parsed.isSet(strict);
        const bool dry = parsed.isSet(dryRun);
        // The job copies the values read above but holds only a reference to the prompts, which
        // must therefore outlive it.
        return [gameFolder, target, refuseStale, dry, &prompts] {
            // Done ahead of the dry-run test, so a dry run with --strict refuses the same sheets
            // as a real one, and a refusal comes before anything is copied.
            WarnOrRefuseStaleSheets(
                gameFolder, refuseStale,
                GlyphkilnCommandLineTexts::tr("Nothing was changed (--strict)"));
            if (dry)
                PrintArchivePlan(gameFolder, target);
            else
                InstallFont(gameFolder, target, prompts);
        };
    };
}

}  // namespace

platform::Command InstallFontCommand() {
    return {QStringLiteral("install-font"),
            GlyphkilnCommandLineTexts::tr("[options] menu|story"),
            GlyphkilnCommandLineTexts::tr(
                "Copies \"a.bin\" and \"b.bin\" into the menu archive "
                "\"data\\menu\\menu_us.lgp\" as its menu font or its story font, as "
                "\"写入菜单\" and \"写入剧情\" do. The archive is checked before it changes, "
                "and a pristine copy of it is kept the first time. Sheets that may not show what "
                "\"ffff.tbl\" holds are named on standard error (refused with --strict)."),
            DeclareInstallFont,
            1,
            1};
}

}  // namespace glyphkiln
