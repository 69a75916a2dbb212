/*
 * Lays out a throwaway game folder, runs the two programs inside it and offers the views of folder
 * and output that tests compare. GameFiles gives contents without the tools' own files, FileTimes
 * gives the state of every entry, and PlannedPaths reads a dry run's output. The folder lasts only
 * as long as the fixture, whose temporary directory is deleted with it.
 */
#include "reliability/game_folder_fixture.h"

#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "reliability/fixture_files.h"
#include "reliability/tool_folders.h"
#include "reliability/victim_flows.h"

namespace reliability {

GameFolderFixture::GameFolderFixture() : game_(root_.filePath(QStringLiteral("game"))) {
    // The folders come first, because neither copying nor writing a file with QFile creates its
    // parent.
    QDir().mkpath(game_ + QStringLiteral("/data/menu"));
    QDir().mkpath(game_ + QStringLiteral("/save"));
    QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), File(QStringLiteral("ffff.tbl")));
    // QFile::copy carries the source's permissions over, so a read-only sample would leave a table
    // that rename cannot write.
    QFile(File(QStringLiteral("ffff.tbl"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    WriteFixture(File(QStringLiteral("FF7.exe")), Pattern(std::size_t(kExeBytes), 1));
    WriteFixture(File(QStringLiteral("data/menu/menu_us.lgp")),
                 Pattern(std::size_t(kArchiveBytes), 2));
    WriteFixture(File(QStringLiteral("save/save00.ff7")), GameSave(kSaveBytes, 3));
}

QString GameFolderFixture::File(const QString& relative) const {
    return QDir(game_).filePath(relative);
}

platform::testing::ProgramRun GameFolderFixture::Glyphkiln(const QStringList& arguments) const {
    return platform::testing::RunProgram(QStringLiteral(GLYPHKILN_PROGRAM), arguments, game_);
}

platform::testing::ProgramRun GameFolderFixture::Rosterpen(const QStringList& arguments) const {
    return platform::testing::RunProgram(QStringLiteral(ROSTERPEN_PROGRAM), arguments, game_);
}

std::map<QString, std::string> GameFolderFixture::GameFiles() const {
    std::map<QString, std::string> files;
    for (const auto& [path, bytes] : Snapshot(game_)) {
        // Paths are relative, so the prefix matches only at the top of the game folder, while
        // ".bak" is dropped at any depth.
        if (path.startsWith(QLatin1String(".glyphkiln-rosterpen")) || path.endsWith(".bak"))
            continue;
        files[path] = bytes;
    }
    return files;
}

std::map<QString, QString> FileTimes(const QString& folder) {
    std::map<QString, QString> times;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat describes a link itself, not its target. The zeroed struct gives a failed call a
        // defined result.
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        // Change time is included because it moves even when a program sets the modification time
        // back. The nanoseconds are not padded, so these strings serve for equality, not for
        // ordering.
        times[QDir(folder).relativeFilePath(path)] = QStringLiteral("%1.%2 %3.%4 %5")
                                                         .arg(st.st_mtim.tv_sec)
                                                         .arg(st.st_mtim.tv_nsec)
                                                         .arg(st.st_ctim.tv_sec)
                                                         .arg(st.st_ctim.tv_nsec)
                                                         .arg(st.st_size);
    }
    return times;
}

QStringList PlannedPaths(const QString& out) {
    // MultilineOption lets ^ match at every line start, so one pass finds all paths. Output
    // without such a line gives an empty list.
    static const QRegularExpression line(QStringLiteral("^Would write \"([^\"]+)\""),
                                         QRegularExpression::MultilineOption);
    QStringList paths;
    for (auto it = line.globalMatch(out); it.hasNext();) paths << it.next().captured(1);
    return paths;
}

}  // namespace reliability
