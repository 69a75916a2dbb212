/*
 * Runs small jobs through FolderSession in a fixed order: open the folders and name the outputs,
 * then Begin(), then the work. The free functions end their session on return, while HeldFolders
 * keeps it as a member for as long as the object lives.
 */
#include "platform/testing/session_jobs.h"

#include <QFileInfo>

#include "platform/testing/scripted_prompts.h"

namespace platform::testing {

HeldFolders::HeldFolders(const QStringList& folders, std::chrono::milliseconds wait)
    : session_(SystemEnv(), wait) {
    for (const QString& folder : folders) session_.Open(folder, FolderUse::Game);
    session_.Begin(nullptr);
}

void ReplaceTogether(const std::vector<std::pair<QString, std::string>>& files) {
    FolderSession session;
    std::vector<NewContent> contents;
    for (const auto& [path, bytes] : files) {
        const QFileInfo info(path);
        contents.push_back(
            {session.Output(session.Open(info.path(), FolderUse::Game), info.fileName(), {}),
             bytes});
    }
    session.Begin(nullptr);
    session.Replace(contents);
}

void KeepPristineCopy(const QString& path, std::int64_t maxBytes, BackupLength length) {
    FolderSession session;
    const QFileInfo info(path);
    const PlaceId place =
        session.Output(session.Open(info.path(), FolderUse::Game), info.fileName(), {});
    session.Begin(nullptr);
    session.KeepPristineCopy(place, maxBytes, length);
}

QString RecoverFolder(const QString& folder) {
    ScriptedPrompts prompts;
    FolderSession session;
    session.Open(folder, FolderUse::Game);
    // Begin() gets prompts here, where the other jobs pass null, so its messages can be returned.
    // Error boxes stay out of the result.
    session.Begin(prompts);
    return prompts.Messages().join(QLatin1Char(' '));
}

}  // namespace platform::testing
