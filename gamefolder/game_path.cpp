#include "gamefolder/game_path.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/error.h"

namespace gamefolder {

QString ResolveGamePath(const QString& folder, const QString& gameName) {
    static const QRegularExpression kSeparators(QStringLiteral("[\\\\/]+"));
    QString path = folder.isEmpty() ? QStringLiteral(".") : folder;
    for (const QString& part : gameName.split(kSeparators, Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".")) continue;
        QString chosen = part;
        const QDir dir(path);
        if (!dir.exists(part)) {
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden |
                                                      QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    chosen = entry;
                    break;
                }
            }
        }
        // After a missing part the path names no existing directory, so later listings are empty
        // and the remaining parts are kept as written.
        path = QDir(path).filePath(chosen);
    }
    return QDir::cleanPath(path);
}

QString GamePath(const QString& folder, const char* gameFile) {
    return ResolveGamePath(folder, QString::fromLatin1(gameFile));
}

platform::FolderId OpenGameFolder(platform::FolderSession& session, const QString& gameFolder) {
    const platform::FolderId game = session.Open(gameFolder, platform::FolderUse::Game);
    const QFileInfo archiveFolder(QFileInfo(GamePath(gameFolder, kMenuArchiveFile)).path());
    if (archiveFolder.isDir() && !archiveFolder.isSymLink())
        session.Open(archiveFolder.filePath(), platform::FolderUse::Game);
    // Sheets linked into a folder of their own (a repository, shared by several game folders)
    // change there: that folder is locked and recovered with the game folder, where the link rule
    // lets the sheets be written through. A link it refuses is refused again by the job that
    // writes; a job that only reads goes on without that folder.
    for (const char* sheet : {kSheetAFile, kSheetBFile}) {
        try {
            session.Output(game, QString::fromLatin1(sheet), {});
        } catch (const platform::Error&) {
        }
    }
    return game;
}

}  // namespace gamefolder
