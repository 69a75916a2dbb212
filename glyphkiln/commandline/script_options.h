#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>
#include <QStringList>
#include <optional>
#include <vector>

#include "chartable/char_table.h"

namespace glyphkiln {

struct Finding;

/// What the script options of one command line ask for.
struct ScriptChoices {
    QStringList paths;  // files and folders, as given
    QStringList globs;  // the file names read in a folder
    std::vector<QRegularExpression> ignore;

    /// Whether any script is named.
    bool Any() const { return !paths.isEmpty(); }
};

/// --script FILE|DIR (and the arguments after the options), --script-glob and --ignore, shared by
/// the commands that check the translated script against the table.
class ScriptOptions {
public:
    ScriptOptions();

    /// Adds the options and the script files as positional arguments to a parser.
    void AddTo(QCommandLineParser& parser) const;

    /// The choices the parsed options make. Positional arguments without --script, a pattern
    /// without a script, a regular expression that does not compile: usage errors.
    ScriptChoices ChoicesFrom(const QCommandLineParser& parser) const;

private:
    QCommandLineOption script_;
    QCommandLineOption glob_;
    QCommandLineOption ignore_;
};

/// The game folder's table as the build reads it; no rows when it is in another encoding. Throws
/// when it cannot be read.
chartable::CharTable GameTableRows(const QString& gameFolder);

/// Reads every script file the choices name (a folder: each file below it whose name a pattern
/// matches, in name order) and appends the findings against the game folder's table, as the build
/// reads it, to `findings`; gives the count line. Nothing when no script is named. A file that
/// cannot be read is a finding naming it; a table without rows leaves the scripts unchecked, saying
/// so.
std::optional<QString> AppendScriptFindings(const ScriptChoices& choices,
                                            const chartable::CharTable& table,
                                            const QString& gameFolder,
                                            std::vector<Finding>& findings);

}  // namespace glyphkiln
