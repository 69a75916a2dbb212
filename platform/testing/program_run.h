#pragma once

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::testing {

/// How a program run ended.
struct ProgramRun {
    int exitCode = -1;  // -1 when it crashed or did not end in time
    QString out;        // standard output
    QString err;        // standard error
};

/// The environment of a run without a screen: no display and no Qt platform named, so a program
/// that needs either fails; and the C locale, so the programs speak English.
QProcessEnvironment EnvironmentWithoutDisplay();

/// `environment` with the dynamic loader reporting on standard error each library it loads
/// (LD_DEBUG=libs), for LoadedLibraries.
QProcessEnvironment ReportingLoadedLibraries(
    QProcessEnvironment environment = EnvironmentWithoutDisplay());

/// The file names (without their folders) of the libraries that a run in an environment from
/// ReportingLoadedLibraries loaded, those it needed and those it opened itself.
QStringList LoadedLibraries(const ProgramRun& run);

/// Whether Qt Widgets is among the libraries that LoadedLibraries names.
bool HoldsQtWidgets(const QStringList& libraries);

/// A start of a program, and whether it opens the window.
struct WindowStart {
    QStringList arguments;
    int status;   // the exit status it ends with
    bool window;  // whether it loads the window's module (a wrong argument ends it there)
};

/// Runs `program` in `folder` once for each start and checks its status, and that it loads the
/// window's module `module` and Qt Widgets exactly when it opens the window.
void ExpectWidgetsOnlyWithTheWindow(const QString& program, const QString& module,
                                    const std::vector<WindowStart>& starts, const QString& folder);

/// Runs a program to its end in a folder, with standard input closed, in the given environment.
ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder,
                      const QProcessEnvironment& environment = EnvironmentWithoutDisplay());

/// One program to start in a folder, for RunTogether.
struct ProgramStart {
    QString program;
    QStringList arguments;
    QString folder;
};

/// A run of RunTogether: how it ended, and its place in the order the runs ended (0 first).
struct ConcurrentRun {
    ProgramRun run;
    int finishedAs = -1;
};

/// Starts every program at once (each with standard input closed, in the given environment), then
/// waits for all of them; for the tests of jobs that meet in one folder.
std::vector<ConcurrentRun> RunTogether(
    const std::vector<ProgramStart>& starts,
    const QProcessEnvironment& environment = EnvironmentWithoutDisplay());

/// A command line refused with a usage error: a bad argument named in the text below.
struct BadArguments {
    const char* name;       // the test's name
    QStringList arguments;  // after the program
    QString said;           // part of the usage error
};

inline void PrintTo(const BadArguments& bad, std::ostream* os) { *os << bad.name; }

/// Whether the program refused its arguments as a usage error: status 2, standard error saying
/// `said` and pointing to --help, nothing on standard output.
::testing::AssertionResult RefusedAsUsageError(const ProgramRun& run, const QString& said);

}  // namespace platform::testing
