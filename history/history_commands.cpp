/*
 * Turns the command words history, undo and redo into jobs on one game folder. Each command
 * carries a function that adds its options to the parser and returns a reader; the reader checks
 * the values given, throws on a bad one, and otherwise returns the job that does the work later.
 * The history job opens a session on the folder, stores new limits if some were given, and then
 * prints what is left. Undo and redo share DeclareRestore and differ in the kind they pass;
 * PlanRestore serves their dry run and RunRestore the real one.
 */
#include "history/history_commands.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <limits>

#include "gamefolder/game_path.h"
#include "history/history_store.h"
#include "history/history_texts.h"
#include "history/undo_job.h"
#include "platform/full_path.h"
#include "platform/help_text.h"
#include "platform/session/folder_session.h"

namespace history {

namespace {

// Local time without a zone: JobLine converts the manifest's time, which is taken in UTC, before
// it applies this format.
constexpr char kListTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

// Paths come out in the manifest's order and as stored there: relative to the game folder, or
// absolute for a file outside it.
QString FileList(const JobManifest& job) {
    QStringList names;
    for (const FileChange& file : job.files) names << file.path;
    return names.join(QStringLiteral(", "));
}

// One line of the list. A manifest alone cannot tell whether its job still stands, so the caller
// passes the timeline replayed over all the jobs it read.
QString JobLine(const JobManifest& job, const Timeline& timeline) {
    QString what = QStringLiteral("%1 %2").arg(job.program, job.what);
    if (job.kind == JobKind::Undo)
        what += u' ' + HistoryTexts::tr("(put back the files of job %1)").arg(job.target);
    if (job.kind == JobKind::Redo)
        what += u' ' + HistoryTexts::tr("(took back undo %1)").arg(job.target);
    // An undo stands while its own number is in timeline.undone; a change or a redo stands while
    // its number is in timeline.applied. Looking for an undo among the applied jobs would mark it
    // as undone by mistake.
    const bool standing =
        job.kind == JobKind::Undo
            ? std::ranges::find(timeline.undone, job.number) != timeline.undone.end()
            : std::ranges::find(timeline.applied, job.number) != timeline.applied.end();
    if (!standing) what += u' ' + HistoryTexts::tr("[undone]");
    // The number is padded to four places, so job 7 lines up under job 1234. The three texts go
    // into one arg call, which fills them in a single pass: a "%4" inside a file name or command
    // is then printed as it is and not taken for a place to fill.
    return QStringLiteral("%1  %2  %3: %4")
        .arg(job.number, 4)
        .arg(job.time.toLocalTime().toString(QLatin1String(kListTimeFormat)), what, FileList(job));
}

// The files are reached through `reached`, the path over the session's descriptor, while
// `gameFolder` is what messages show in its place. The caller must keep that session open until
// this returns.
void PrintHistory(const QString& gameFolder, const QString& reached) {
    HistoryStore store(reached, IsGameFile, gameFolder);
    // A job stopped after it kept its files and before it named them, finished by the record.
    store.AdoptStopped();
    // A refused entry does not end the listing: it is reported with its reason, and the jobs that
    // could be read are still listed and counted.
    std::vector<RefusedEntry> refused;
    const std::vector<StoredJob> jobs = store.Jobs(&refused);
    for (const RefusedEntry& entry : refused) {
        platform::PrintError(HistoryTexts::tr("\"%1\" is not a part of the history these tools "
                                              "write (%2); it is left out and never acted on.")
                                 .arg(platform::FullPath(store.Shown(entry.path)), entry.why));
    }
    // The manifests stay oldest first, as Jobs gives them, for the replay. The bytes are summed
    // job by job, so a file with names in two jobs counts in both.
    std::vector<JobManifest> manifests;
    std::int64_t bytes = 0;
    for (const StoredJob& job : jobs) {
        manifests.push_back(job.manifest);
        bytes += job.bytes;
    }
    const Timeline timeline = Replay(manifests);
    // Walked backwards because the list shows the newest job first.
    for (auto it = manifests.rbegin(); it != manifests.rend(); ++it)
        platform::PrintResult(JobLine(*it, timeline));
    // Read after any new limits were stored, so the closing line shows the ones now in force.
    const HistoryLimits limits = store.Limits();
    platform::PrintResult(HistoryTexts::tr("%1 jobs, %2 bytes kept in \"%3\" (at most %4 jobs and "
                                           "%5 bytes).")
                              .arg(jobs.size())
                              .arg(bytes)
                              .arg(platform::FullPath(store.Shown(store.HistoryPath())))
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
    // The reader outlives this function, so it copies the options. It checks the values here,
    // before the job exists: a bad number throws while nothing has been changed yet.
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        const bool setting = parsed.isSet(keepJobs) || parsed.isSet(keepBytes);
        const int jobs = platform::IntegerValue(parsed, keepJobs, 1, 10000, -1);
        // -1 stands for "not given", because 0 is a value the user may set: `--keep-bytes 0`
        // passes the test below and is stored.
        qint64 bytes = -1;
        if (parsed.isSet(keepBytes)) {
            bool ok = false;
            bytes = platform::SingleValue(parsed, keepBytes).toLongLong(&ok);
            if (!ok || bytes < 0)
                throw platform::BadOptionValue(keepBytes, platform::SingleValue(parsed, keepBytes),
                                               HistoryTexts::tr("a number of bytes"));
        }
        // The values are copied, but `prompts` is held by reference and must live until the job
        // has run.
        return [=, &prompts] {
            // A job of its own in the game folder: a stopped job's record is finished first, so
            // the list shows what the files are.
            platform::FolderSession session;
            const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
            session.Begin(prompts);
            // This path leads through the session's open descriptor, so it is good only while
            // `session` lives.
            const QString reached = DescriptorPath(session.DescriptorOf(game));
            if (setting) {
                HistoryStore store(reached, IsGameFile, gameFolder);
                // Starts from the stored limits and changes just what was given: `--keep-jobs 5`
                // alone leaves the byte limit as it was.
                HistoryLimits limits = store.Limits();
                if (jobs > 0) limits.jobs = jobs;
                if (bytes >= 0) limits.bytes = bytes;
                // This also prunes, so the list printed next no longer holds the jobs the new
                // limits dropped.
                store.SetLimits(limits);
            }
            PrintHistory(gameFolder, reached);
        };
    };
}

// Reads the report of a finished restore. `undoes` is the job whose files were put back,
// `recordedAs` the number this restore got in the history itself.
QString RestoredLine(const RestoreReport& report) {
    // The separator carries the inner quotes and the ends are added here: a.bin and b.bin give
    // "a.bin", "b.bin".
    const QString files =
        QStringLiteral("\"") + report.restored.join(QStringLiteral("\", \"")) + u'"';
    return report.plan.kind == JobKind::Redo
               ? HistoryTexts::tr(
                     "Redid job %1: put back %2. This is job %3 of the history; "
                     "undo takes it back.")
                     .arg(report.plan.undoes)
                     .arg(files)
                     .arg(report.recordedAs)
               : HistoryTexts::tr(
                     "Undid job %1: put back %2. This is job %3 of the history; "
                     "redo takes it back.")
                     .arg(report.plan.undoes)
                     .arg(files)
                     .arg(report.recordedAs);
}

// Undo and redo take the same options; just the undo declares the job number N, so a redo has no
// way to choose its job here.
platform::ArgumentReader DeclareRestore(QCommandLineParser& parser, JobKind kind) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const QCommandLineOption force(
        QStringLiteral("force"),
        HistoryTexts::tr("Put the files back even where a file was changed after the job (by a "
                         "later job or another program); what they hold now stays in the history, "
                         "so a redo brings it back."));
    const QCommandLineOption dryRun = platform::DryRunOption();
    parser.addOptions({folder, force, dryRun});
    if (kind == JobKind::Undo)
        parser.addPositionalArgument(
            QStringLiteral("N"),
            HistoryTexts::tr("The job to undo, by its number in history's list (default: the "
                             "newest job not undone yet)."),
            QStringLiteral("[N]"));
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        RestoreRequest request;
        request.kind = kind;
        request.force = parsed.isSet(force);
        // Without N the number stays unset, which leaves the choice of the job to the plan. "12"
        // gives 12, while "0", "-3" and "abc" are refused as usage errors.
        if (!parsed.positionalArguments().isEmpty()) {
            bool ok = false;
            const QString given = parsed.positionalArguments().constFirst();
            const int number = given.toInt(&ok);
            if (!ok || number < 1)
                throw platform::UsageError(
                    HistoryTexts::tr("\"%1\" is not a job number of the history.").arg(given));
            request.number = number;
        }
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        // The command as it is passed on with the program's name, for example "undo 12" or,
        // without a number, "undo".
        const QString what = kind == JobKind::Redo ? QStringLiteral("redo")
                             : request.number      ? QStringLiteral("undo %1").arg(*request.number)
                                                   : QStringLiteral("undo");
        // The dry run returns a job of its own that makes the plan and prints it; RunRestore is
        // not called on this path.
        if (parsed.isSet(dryRun)) {
            return [=] {
                const RestorePlan plan = PlanRestore(gameFolder, request);
                // An undo puts back what stood before its job; a redo what that job left.
                const QString line =
                    kind == JobKind::Redo
                        ? HistoryTexts::tr("Would put back \"%1\" as job %2 left it.")
                        : HistoryTexts::tr("Would put back \"%1\" as it was before job %2.");
                for (const Restore& restore : plan.restores)
                    platform::PrintResult(
                        line.arg(platform::FullPath(PathInGame(gameFolder, restore.path)))
                            .arg(plan.undoes));
                platform::PrintResult(platform::NothingWrittenText());
            };
        }
        // As with the history job, `prompts` is held by reference and must outlive the job.
        return [=, &prompts] {
            const RestoreReport report =
                RunRestore(gameFolder, request, {platform::ProgramName(), what}, prompts);
            // Printed once RunRestore has returned, so these lines speak of files already put
            // back. If it throws, neither they nor the result line appear.
            for (const QString& path : report.plan.forced)
                platform::PrintError(
                    HistoryTexts::tr("\"%1\" had changed since; put back all the same (--force).")
                        .arg(path));
            platform::PrintResult(RestoredLine(report));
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

// The trailing 0 and 1 go with the optional N that DeclareRestore declares for this kind.
platform::Command UndoCommand() {
    return {QStringLiteral("undo"),
            HistoryTexts::tr("[options] [N]"),
            HistoryTexts::tr(
                "Puts back the files of the newest job of the game folder's history (or of job N) "
                "as they were before it, as one job under the folder's lock. It refuses, changing "
                "nothing, when a file was changed after that job, naming the file and the job "
                "that changed it (--force puts it back all the same). The undo is a job of the "
                "history too, so redo takes it back."),
            [](QCommandLineParser& parser) { return DeclareRestore(parser, JobKind::Undo); },
            0,
            1};
}

// Takes its options from DeclareRestore like undo, but declares no N.
platform::Command RedoCommand() {
    return {QStringLiteral("redo"), HistoryTexts::tr("[options]"),
            HistoryTexts::tr("Puts back what the newest undo took away, as undo does, refusing "
                             "likewise when a file was changed since."),
            [](QCommandLineParser& parser) { return DeclareRestore(parser, JobKind::Redo); }};
}

}  // namespace history
