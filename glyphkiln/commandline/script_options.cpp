/*
 * Turns the script options of a command line into checks of translated text files against a
 * character table. ScriptOptions declares three options, and ChoicesFrom refuses wrong
 * combinations before a script is read, handing on paths, name patterns and compiled expressions
 * as ScriptChoices. AppendScriptFindings lists the files those choices name, feeds them one by one
 * to a ScriptCheck and appends what its report yields to the caller's findings. GameTableRows
 * loads the table from the game folder, and a table without rows cuts the check down to a single
 * note.
 */
#include "glyphkiln/commandline/script_options.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <iterator>

#include "chartable/char_table.h"
#include "chartable/table_text_check.h"
#include "gamefolder/game_path.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/proofing/script_check.h"
#include "glyphkiln/proofing/table_check.h"
#include "platform/option_values.h"
#include "platform/session/whole_file.h"

namespace glyphkiln {

namespace {

// A whole game's translated text is some megabytes; a file many times that size is no script.
constexpr std::int64_t kMaxScriptBytes = std::int64_t(256) * 1024 * 1024;

// Heads the pattern list whenever a script is named, so --script-glob can widen the selection but
// not narrow it.
const QString kDefaultGlob = QStringLiteral("*.txt");

// A script file as the findings name it (the path given, or the folder given and the path below
// it) and where it is read.
struct ScriptFile {
    // Also the sort key, so it decides the order in which the files are checked.
    QString name;
    // Kept apart from the name: for the folder "./text" the name becomes "text/a.txt", while
    // reading uses "./text/a.txt" as the iterator gave it.
    QString path;
};

// Every file the paths name, in name order, each once; `emptyFolders` receives the folders given
// that hold no file the patterns match.
std::vector<ScriptFile> ListScriptFiles(const ScriptChoices& choices, QStringList& emptyFolders) {
    std::vector<ScriptFile> files;
    for (const QString& path : choices.paths) {
        // The patterns do not apply to a file named directly. A path that does not exist is no
        // folder either, so it is listed here and refused by name when it is read.
        if (!QFileInfo(path).isDir()) {
            files.push_back({path, path});
            continue;
        }
        // FIFOs, devices and broken links are listed too, so that they are refused by name rather
        // than passed over; link loops are left out by the iterator.
        QDirIterator entries(path, choices.globs, QDir::Files | QDir::System,
                             QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        bool any = false;
        while (entries.hasNext()) {
            const QString found = entries.next();
            // A folder whose name matches a pattern, such as "old.txt", is neither listed nor
            // counted as a match.
            if (entries.fileInfo().isDir()) continue;
            // The iterator's path starts with the folder as given.
            files.push_back({QDir::cleanPath(found), found});
            any = true;
        }
        if (!any) emptyFolders.append(path);
    }
    // Sorting comes before the removal of duplicates, so of two names for one file the one that
    // sorts first is kept.
    std::stable_sort(files.begin(), files.end(),
                     [](const ScriptFile& a, const ScriptFile& b) { return a.name < b.name; });
    // One file named twice (a folder and a file in it) counts once.
    QStringList seen;
    std::erase_if(files, [&seen](const ScriptFile& file) {
        const QFileInfo info(file.path);
        // canonicalFilePath resolves links but is empty for a path that does not exist. The
        // absolute path then serves as the key; with empty keys, two different missing files would
        // count as one.
        const QString key =
            info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
        if (seen.contains(key)) return true;
        seen.append(key);
        return false;
    });
    return files;
}

}  // namespace

ScriptOptions::ScriptOptions()
    : script_(QStringLiteral("script"),
              GlyphkilnCommandLineTexts::tr(
                  "A file of the translated script, or a folder: every file below it whose name "
                  "--script-glob matches. The arguments after the options name more. Each "
                  "character without a row the sheets draw is an error at FILE:LINE:COLUMN, where "
                  "COLUMN counts characters from 1, a tab and a Chinese character one each (as "
                  "VS Code jumps to it). ASCII (the game's own letters) is not looked up. "
                  "Also: characters GBK lacks, files in no encoding read (UTF-8, UTF-16 with a "
                  "byte-order mark, GBK), and a note with the rows no script uses."),
              GlyphkilnCommandLineTexts::tr("FILE|DIR")),
      glob_(QStringLiteral("script-glob"),
            GlyphkilnCommandLineTexts::tr("One more pattern of the file names read in a folder "
                                          "given to --script, letter case aside (%1 always).")
                .arg(kDefaultGlob),
            GlyphkilnCommandLineTexts::tr("PATTERN")),
      ignore_(QStringLiteral("ignore"),
              GlyphkilnCommandLineTexts::tr(
                  "A regular expression (Perl's syntax) for markup in the script that is not text, "
                  "such as control codes or comments: what it matches is not looked up. ^ and $ "
                  "match at each line. Give it as often as needed."),
              GlyphkilnCommandLineTexts::tr("REGEX")) {}

void ScriptOptions::AddTo(QCommandLineParser& parser) const {
    parser.addOptions({script_, glob_, ignore_});
    // Qt uses this declaration for the help text alone and does not refuse stray arguments, which
    // is why ChoicesFrom does so itself.
    parser.addPositionalArgument(
        QStringLiteral("FILE|DIR"),
        GlyphkilnCommandLineTexts::tr("With --script: more script files or folders."),
        GlyphkilnCommandLineTexts::tr("[FILE|DIR]..."));
}

ScriptChoices ScriptOptions::ChoicesFrom(const QCommandLineParser& parser) const {
    ScriptChoices choices;
    const QStringList positional = parser.positionalArguments();
    // Without --script the result is either a usage error or empty choices, for which Any() is
    // false.
    if (!parser.isSet(script_)) {
        if (!positional.isEmpty())
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr(
                    "Unexpected argument \"%1\": script files follow --script.")
                    .arg(positional.constFirst()));
        if (parser.isSet(glob_) || parser.isSet(ignore_))
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("--script-glob and --ignore go with --script only."));
        return choices;
    }
    // values() holds one entry for each time the option is given, so "--script a --script b c"
    // makes the paths a, b, c.
    choices.paths = parser.values(script_) + positional;
    choices.globs = QStringList{kDefaultGlob} + parser.values(glob_);
    for (const QString& pattern : parser.values(ignore_)) {
        QRegularExpression expression(pattern, QRegularExpression::MultilineOption);
        // patternErrorOffset counts from 0 and the message from 1: an offset of 4 is told as
        // character 5.
        if (!expression.isValid())
            throw platform::BadOptionValue(
                ignore_, pattern,
                GlyphkilnCommandLineTexts::tr("a regular expression (%1 at character %2)")
                    .arg(expression.errorString())
                    .arg(expression.patternErrorOffset() + 1));
        // Compiles the pattern now instead of during the first matches, since one expression may
        // run over many files.
        expression.optimize();
        choices.ignore.push_back(std::move(expression));
    }
    return choices;
}

chartable::CharTable GameTableRows(const QString& gameFolder) {
    const std::string text = platform::ReadWholeFile(
        gamefolder::GamePath(gameFolder, gamefolder::kTableFile), chartable::kMaxTableBytes);
    chartable::CharTable table;
    const std::optional<chartable::TableTextFault> fault = chartable::FindTableTextFault(text);
    // Only a wrong encoding keeps the text from being loaded; with another fault the table still
    // gets the rows that LoadFromText takes from it.
    if (!fault || !fault->WrongEncoding()) table.LoadFromText(text);
    return table;
}

std::optional<QString> AppendScriptFindings(const ScriptChoices& choices,
                                            const chartable::CharTable& table,
                                            const QString& gameFolder,
                                            std::vector<Finding>& findings) {
    if (!choices.Any()) return std::nullopt;
    if (table.Count() == 0) {
        // Against a table in another encoding, or an empty one, every character would be missing.
        findings.push_back({Finding::Kind::Note, QStringLiteral("scripts"),
                            GlyphkilnCommandLineTexts::tr(
                                "the script files are not checked: the table has no rows to "
                                "check them against"),
                            Finding::Topic::Script});
        return std::nullopt;
    }
    ScriptCheck check(table, choices.ignore);
    QStringList emptyFolders;
    // The listing is complete before the first file is read, so emptyFolders is already filled
    // when the loop starts.
    for (const ScriptFile& file : ListScriptFiles(choices, emptyFolders)) {
        try {
            check.AddFile(file.name, platform::ReadWholeFile(file.path, kMaxScriptBytes));
        } catch (const platform::Error& refused) {
            // One file that cannot be read is one finding; the others are still checked.
            check.AddRefused(file.name, refused.Text());
        }
    }
    // These findings come before those of the report. Patterns are joined by blanks, as in "*.txt
    // *.scr".
    for (const QString& folder : emptyFolders)
        findings.push_back({Finding::Kind::Error, folder,
                            GlyphkilnCommandLineTexts::tr("no file below it matches %1")
                                .arg(choices.globs.join(u' ')),
                            Finding::Topic::Script});
    // Taken after the last file, because a row can be called unused only once all scripts have
    // been seen.
    const ScriptReport report = check.Report();
    const QString tableName =
        QFileInfo(gamefolder::GamePath(gameFolder, gamefolder::kTableFile)).fileName();
    std::vector<Finding> more = ScriptFindings(report, table, tableName);
    findings.insert(findings.end(), std::make_move_iterator(more.begin()),
                    std::make_move_iterator(more.end()));
    return ScriptCountLine(report);
}

}  // namespace glyphkiln
