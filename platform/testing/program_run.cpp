/*
 * Runs programs as child processes with an empty standard input and collects their exit codes and
 * output. RunProgram runs one to its end, while RunTogether starts several and polls them to see
 * the order in which they end. For checks on shared libraries, ReportingLoadedLibraries makes the
 * loader write to standard error, RunProgram captures that text, and LoadedLibraries picks the
 * names out of it. ExpectWidgetsOnlyWithTheWindow ties these steps together.
 */
#include "platform/testing/program_run.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace platform::testing {

namespace {
constexpr int kRunTimeoutMs = 120000;
// How often RunTogether looks at each program, so that the order in which they end is seen.
constexpr int kPollMs = 5;
}  // namespace

QProcessEnvironment EnvironmentWithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LANG"})
        environment.remove(QString::fromLatin1(name));
    // The texts the tests read are the English ones.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Qt warns on standard error about a missing runtime folder, which would mix with the
    // program's own messages there.
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR"))) {
        // Static, so that all runs share one folder and it stays until the test program ends,
        // after the programs that were given it. The specification of this variable asks for
        // access by the owner alone.
        static const QTemporaryDir runtimeFolder;
        QFile::setPermissions(runtimeFolder.path(), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
    }
    return environment;
}

QProcessEnvironment ReportingLoadedLibraries(QProcessEnvironment environment) {
    environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    // With this variable set the loader would write its report to a file, and LoadedLibraries
    // would find nothing in the captured standard error.
    environment.remove(QStringLiteral("LD_DEBUG_OUTPUT"));
    return environment;
}

// Needs a run whose environment came from ReportingLoadedLibraries; otherwise the list is empty.
// The multiline option lets the pattern's end match at each line's end, not just at the end of the
// whole text.
QStringList LoadedLibraries(const ProgramRun& run) {
    // "calling init: /lib/x86_64-linux-gnu/libQt6Core.so.6", once for each library it starts.
    static const QRegularExpression loaded(QStringLiteral(R"(\bcalling init: (\S+)$)"),
                                           QRegularExpression::MultilineOption);
    QStringList names;
    for (const QRegularExpressionMatch& match : loaded.globalMatch(run.err))
        names << QFileInfo(match.captured(1)).fileName();
    names.removeDuplicates();
    return names;
}

// Compares the start of the name, so that the version after ".so" does not matter:
// "libQt6Widgets.so.6" counts.
bool HoldsQtWidgets(const QStringList& libraries) {
    return std::ranges::any_of(libraries, [](const QString& name) {
        return name.startsWith(QStringLiteral("libQt6Widgets.so"));
    });
}

void ExpectWidgetsOnlyWithTheWindow(const QString& program, const QString& module,
                                    const std::vector<WindowStart>& starts, const QString& folder) {
    // LoadedLibraries gives names without folders, so the module's path is cut down to match.
    const QString moduleName = QFileInfo(module).fileName();
    for (const WindowStart& start : starts) {
        const ProgramRun run =
            RunProgram(program, start.arguments, folder, ReportingLoadedLibraries());
        const QStringList loaded = LoadedLibraries(run);
        const std::string shown = start.arguments.join(u' ').toStdString();
        EXPECT_EQ(run.exitCode, start.status) << shown << ": " << run.err.toStdString();
        // Guards the two checks below: with no report at all the list would be empty, and a start
        // that opens no window would pass them without proof.
        EXPECT_TRUE(loaded.contains(QStringLiteral("libQt6Core.so.6")))
            << shown << ": no report of the loaded libraries";
        EXPECT_EQ(HoldsQtWidgets(loaded), start.window) << shown;
        EXPECT_EQ(loaded.contains(moduleName), start.window) << shown;
    }
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder,
                      const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    ProgramRun run;
    // False after 120 seconds, and also when the program could not be started; either way the exit
    // code stays -1. The second wait lets the killed process end before its output is read.
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        // After a crash the exit code says nothing useful, so it is left at -1.
        run.exitCode = process.exitCode();
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

std::vector<ConcurrentRun> RunTogether(const std::vector<ProgramStart>& starts,
                                       const QProcessEnvironment& environment) {
    // Held by pointer because a QProcess can be neither copied nor moved, which a vector of them
    // would need.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const ProgramStart& start : starts) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->setWorkingDirectory(start.folder);
        process->setStandardInputFile(QProcess::nullDevice());
        processes.push_back(std::move(process));
    }
    // Started one right after the other, before any is waited for.
    for (std::size_t i = 0; i < starts.size(); ++i)
        processes[i]->start(starts[i].program, starts[i].arguments);
    std::vector<ConcurrentRun> runs(starts.size());
    QElapsedTimer clock;
    clock.start();
    int finished = 0;
    // Each pass gives every running program up to 5 ms, so with three programs a pass takes up to
    // about 15 ms. Programs that end closer together than that are ranked in the order the loop
    // comes to them.
    while (finished < int(runs.size())) {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // A place of 0 or more also marks a run as done, so its output is collected once.
            if (runs[i].finishedAs >= 0) continue;
            QProcess& process = *processes[i];
            // One clock serves the whole group, so the 120 seconds are not counted anew for each
            // program. A killed program stays in the loop until it has ended and gets its place
            // like the others.
            if (clock.elapsed() > kRunTimeoutMs) process.kill();
            // The wait also returns false for a program that has already ended or never started.
            // The state tells these from one still running; without it the loop would never
            // finish.
            if (!process.waitForFinished(kPollMs) && process.state() != QProcess::NotRunning)
                continue;
            runs[i].finishedAs = finished++;
            if (process.exitStatus() == QProcess::NormalExit)
                runs[i].run.exitCode = process.exitCode();
            runs[i].run.out = QString::fromUtf8(process.readAllStandardOutput());
            runs[i].run.err = QString::fromUtf8(process.readAllStandardError());
        }
    }
    return runs;
}

::testing::AssertionResult RefusedAsUsageError(const ProgramRun& run, const QString& said) {
    // A crash or timeout fails here whatever was printed, because its exit code is -1. The failure
    // text carries the status and both outputs, so the unmet condition can be read from it.
    if (run.exitCode == 2 && run.err.contains(said) && run.err.contains(QStringLiteral("--help")) &&
        run.out.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "status " << run.exitCode << ", standard output \"" << run.out.toStdString()
           << "\", standard error \"" << run.err.toStdString() << "\"";
}

}  // namespace platform::testing
