#include "history/undo_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <map>
#include <set>

#include "gamefolder/game_path.h"
#include "history/history_store.h"
#include "history/history_texts.h"
#include "platform/error.h"
#include "platform/file_errors.h"
#include "platform/full_path.h"
#include "platform/prompts.h"

namespace history {

namespace {

// The largest game file: the menu archive.
constexpr std::int64_t kMostGameFileBytes = std::int64_t(256) << 20;

// What a file the history puts back must already be where a link stands: any regular file; the
// files glyphkiln writes on its own are never written through a link.
platform::FileKind KindOf(const QString& path) {
    platform::FileKind kind;
    kind.what = HistoryTexts::tr("a file of the game");
    const QString name = QFileInfo(path).fileName().toLower();
    kind.ownFile = name == QLatin1String(gamefolder::kSettingsFile) ||
                   name == QLatin1String(gamefolder::kSheetRecordFile);
    return kind;
}

// The session's places of every file the history names, opened before the session begins.
struct Places {
    std::map<QString, platform::PlaceId> byPath;
};

Places OpenPlaces(platform::FolderSession& session, platform::FolderId game,
                  const std::vector<StoredJob>& jobs) {
    Places places;
    for (const StoredJob& job : jobs) {
        for (const FileChange& file : job.manifest.files) {
            if (places.byPath.contains(file.path)) continue;
            platform::FolderId folder = game;
            QString name = file.path;
            if (QDir::isAbsolutePath(file.path)) {
                folder =
                    session.Open(QFileInfo(file.path).absolutePath(), platform::FolderUse::Read);
                name = QFileInfo(file.path).fileName();
            }
            places.byPath[file.path] = session.Output(folder, name, KindOf(file.path));
        }
    }
    return places;
}

std::vector<JobManifest> Manifests(const std::vector<StoredJob>& jobs) {
    std::vector<JobManifest> manifests;
    for (const StoredJob& job : jobs) manifests.push_back(job.manifest);
    return manifests;
}

RestorePlan Plan(const std::vector<StoredJob>& jobs, const RestoreRequest& request,
                 const CurrentDigest& current) {
    const std::vector<JobManifest> manifests = Manifests(jobs);
    return request.kind == JobKind::Redo
               ? PlanRedo(manifests, current, request.force)
               : PlanUndo(manifests, request.number, current, request.force);
}

const StoredJob& JobOf(const std::vector<StoredJob>& jobs, int number) {
    for (const StoredJob& job : jobs)
        if (job.manifest.number == number) return job;
    throw platform::Error(HistoryTexts::tr("The history holds no job %1").arg(number));
}

// The old content the history kept for a file, refused unless it is what the job replaced.
std::string KeptContent(const StoredJob& job, const Restore& restore) {
    const QString kept = QDir(job.folder).filePath(restore.kept);
    const int fd = ::open(QFile::encodeName(kept).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        platform::ThrowCannotOpen(kept, platform::SystemReason(errno));
    const QByteArray bytes = file.read(kMostGameFileBytes + 1);
    const std::string content = bytes.toStdString();
    if (bytes.size() > kMostGameFileBytes || DigestOf(content) != restore.before) {
        throw platform::Error(
            HistoryTexts::tr("The history's copy of \"%1\" in job %2 is not what that job "
                             "replaced: \"%3\" was changed since. Nothing was changed")
                .arg(restore.path)
                .arg(job.manifest.number)
                .arg(platform::FullPath(kept)));
    }
    return content;
}

CurrentDigest DigestsOf(const platform::FolderSession& session, const Places& places) {
    return [&session, &places](const QString& path) -> QByteArray {
        const auto found = places.byPath.find(path);
        if (found == places.byPath.end())
            throw platform::Error(HistoryTexts::tr(
                "The history changed while it was read. Nothing was changed: try again"));
        if (!session.Exists(found->second)) return {};
        return DigestOf(session.ReadOutput(found->second, kMostGameFileBytes));
    };
}

}  // namespace

RestorePlan PlanRestore(const QString& gameFolder, const RestoreRequest& request) {
    platform::FolderSession session;
    const platform::FolderId game = session.Open(gameFolder, platform::FolderUse::Read);
    const HistoryStore store(DescriptorPath(session.DescriptorOf(game)), IsGameFile, gameFolder);
    const std::vector<StoredJob> jobs = store.TrustedJobs();
    const Places places = OpenPlaces(session, game, jobs);
    return Plan(jobs, request, DigestsOf(session, places));
}

RestoreReport RunRestore(const QString& gameFolder, const RestoreRequest& request,
                         const JobLabel& label, platform::Prompts& prompts) {
    platform::FolderSession session;
    const platform::FolderId game = session.Open(gameFolder, platform::FolderUse::Game);
    // Read through the folder the session opened: a folder put at its path since is not ours.
    const HistoryStore store(DescriptorPath(session.DescriptorOf(game)), IsGameFile, gameFolder);
    // Every file the history names is one the job may write: its folders are locked with the
    // game folder's, before the history is read again under the lock.
    const Places places = OpenPlaces(session, game, store.TrustedJobs());
    session.Begin(&prompts);
    const std::vector<StoredJob> jobs = store.TrustedJobs();

    RestoreReport report;
    report.plan = Plan(jobs, request, DigestsOf(session, places));
    const StoredJob& job = JobOf(jobs, report.plan.job);

    // Everything is read and checked before the first write.
    std::vector<std::string> contents;
    contents.reserve(report.plan.restores.size());
    std::vector<platform::NewContent> replaced;
    for (const Restore& restore : report.plan.restores) {
        if (restore.action != Restore::Action::PutBack) continue;
        contents.push_back(KeptContent(job, restore));
        replaced.push_back({places.byPath.at(restore.path), contents.back()});
    }
    // The files the job created go in the same group as those it replaced come back: a stop at
    // any point leaves all of them as they were or as the undo leaves them.
    for (const Restore& restore : report.plan.restores) {
        if (restore.action != Restore::Action::Remove) continue;
        // The files a job creates stand in the game folder itself, or beside a save elsewhere.
        if (!QDir::isAbsolutePath(restore.path) && restore.path.contains(u'/'))
            throw platform::Error(
                HistoryTexts::tr("\"%1\" cannot be removed by an undo").arg(restore.path));
        replaced.push_back(
            {.place = places.byPath.at(restore.path), .bytes = {}, .digest = {}, .remove = true});
    }

    HistoryKeeper keeper(session, game, label, request.kind, report.plan.job);
    if (!replaced.empty()) session.Replace(replaced);
    for (const Restore& restore : report.plan.restores) {
        if (restore.action != Restore::Action::Patch) continue;
        std::vector<platform::BytePatch> patches;
        for (const BytePatch& patch : restore.patches)
            patches.push_back({patch.offset, {}, patch.oldBytes});
        session.Patch(places.byPath.at(restore.path), patches);
    }
    report.recordedAs = keeper.Finish();
    for (const Restore& restore : report.plan.restores)
        report.restored << platform::FullPath(PathInGame(gameFolder, restore.path));
    return report;
}

}  // namespace history
