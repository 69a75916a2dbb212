#include "history/history_commands.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "history/history_store.h"
#include "history/history_texts.h"
#include "platform/full_path.h"
#include "platform/session/folder_session.h"

namespace history {

namespace {

constexpr char kListTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

QString FileList(const JobManifest& job) {
    QStringList names;
    for (const FileChange& file : job.files) names << file.path;
    return names.join(QStringLiteral(", "));
}

QString JobLine(const JobManifest& job, const Timeline& timeline) {
    QString what = QStringLiteral("%1 %2").arg(job.program, job.what);
    if (job.kind == JobKind::Undo)
        what += u' ' + HistoryTexts::tr("(put back the files of job %1)").arg(job.target);
    if (job.kind == JobKind::Redo)
        what += u' ' + HistoryTexts::tr("(took back undo %1)").arg(job.target);
    const bool standing =
        job.kind == JobKind::Undo
            ? std::ranges::find(timeline.undone, job.number) != timeline.undone.end()
            : std::ranges::find(timeline.applied, job.number) != timeline.applied.end();
    if (!standing) what += u' ' + HistoryTexts::tr("[undone]");
    return QStringLiteral("%1  %2  %3: %4")
        .arg(job.number, 4)
        .arg(job.time.toLocalTime().toString(QLatin1String(kListTimeFormat)), what, FileList(job));
}

void PrintHistory(const QString& gameFolder) {
    const HistoryStore store(gameFolder, IsGameFile);
    std::vector<RefusedEntry> refused;
    const std::vector<StoredJob> jobs = store.Jobs(&refused);
    for (const RefusedEntry& entry : refused) {
        platform::PrintError(HistoryTexts::tr("\"%1\" is not a part of the history these tools "
                                              "write (%2); it is left out and never acted on.")
                                 .arg(platform::FullPath(entry.path), entry.why));
    }
    std::vector<JobManifest> manifests;
    std::int64_t bytes = 0;
    for (const StoredJob& job : jobs) {
        manifests.push_back(job.manifest);
        bytes += job.bytes;
    }
    const Timeline timeline = Replay(manifests);
    for (auto it = manifests.rbegin(); it != manifests.rend(); ++it)
        platform::PrintResult(JobLine(*it, timeline));
    const HistoryLimits limits = store.Limits();
    platform::PrintResult(HistoryTexts::tr("%1 jobs, %2 bytes kept in \"%3\" (at most %4 jobs and "
                                           "%5 bytes).")
                              .arg(jobs.size())
                              .arg(bytes)
                              .arg(platform::FullPath(store.HistoryPath()))
                              .arg(limits.jobs)
                              .arg(limits.bytes));
}

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareHistory(QCommandLineParser& parser) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const QCommandLineOption keepJobs(
        QStringLiteral("keep-jobs"),
        HistoryTexts::tr("Keep at most N jobs in the game folder's history from now on (default "
                         "%1); the oldest go first.")
            .arg(HistoryLimits{}.jobs),
        QStringLiteral("N"));
    const QCommandLineOption keepBytes(
        QStringLiteral("keep-bytes"),
        HistoryTexts::tr("Keep at most this many bytes of old files in the history from now on "
                         "(default %1); the oldest jobs go first, the newest always stays.")
            .arg(HistoryLimits{}.bytes),
        QStringLiteral("BYTES"));
    parser.addOptions({folder, keepJobs, keepBytes});
    return [=](const QCommandLineParser& parsed, platform::Prompts&) -> platform::Job {
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        const bool setting = parsed.isSet(keepJobs) || parsed.isSet(keepBytes);
        const int jobs = platform::IntegerValue(parsed, keepJobs, 1, 10000, -1);
        qint64 bytes = -1;
        if (parsed.isSet(keepBytes)) {
            bool ok = false;
            bytes = platform::SingleValue(parsed, keepBytes).toLongLong(&ok);
            if (!ok || bytes < 0)
                throw platform::BadOptionValue(keepBytes, platform::SingleValue(parsed, keepBytes),
                                               HistoryTexts::tr("a number of bytes"));
        }
        return [=] {
            if (setting) {
                platform::FolderSession lock;
                lock.Open(gameFolder, platform::FolderUse::Game);
                lock.Begin(nullptr);
                HistoryStore store(gameFolder, IsGameFile);
                HistoryLimits limits = store.Limits();
                if (jobs > 0) limits.jobs = jobs;
                if (bytes >= 0) limits.bytes = bytes;
                store.SetLimits(limits);
            }
            PrintHistory(gameFolder);
        };
    };
}

}  // namespace

platform::Command HistoryCommand() {
    return {QStringLiteral("history"), HistoryTexts::tr("[options]"),
            HistoryTexts::tr(
                "Lists the jobs that changed the game folder's files and can be undone, newest "
                "first: number, time, program and command or button, files. Both programs share "
                "this history; undo and redo walk through it."),
            DeclareHistory};
}

}  // namespace history
