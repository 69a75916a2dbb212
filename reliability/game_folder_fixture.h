#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <map>

#include "platform/testing/program_run.h"

namespace reliability {

/// A game folder for the real programs, made in a temporary folder: the sample table, an
/// executable and a menu archive of the game's lengths with patterned bytes, and a save in its
/// "save" folder.
class GameFolderFixture {
public:
    GameFolderFixture();
    QString Path() const { return game_; }
    QString File(const QString& relative) const;

    /// Runs glyphkiln or rosterpen in the game folder.
    platform::testing::ProgramRun Glyphkiln(const QStringList& arguments) const;
    platform::testing::ProgramRun Rosterpen(const QStringList& arguments) const;

    /// Every game file's bytes, by path relative to the game folder, the tools' own hidden
    /// folder and the pristine copies aside.
    std::map<QString, std::string> GameFiles() const;

private:
    QTemporaryDir root_;
    QString game_;
};

/// Every file under a folder with its modification and change times, by relative path.
std::map<QString, QString> FileTimes(const QString& folder);

/// The full paths a dry run printed as it would write them: `Would write "PATH"`.
QStringList PlannedPaths(const QString& out);

}  // namespace reliability
