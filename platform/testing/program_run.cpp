#include "platform/testing/program_run.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace platform::testing {

namespace {
constexpr int kRunTimeoutMs = 120000;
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
        static const QTemporaryDir runtimeFolder;
        QFile::setPermissions(runtimeFolder.path(), QFileDevice::ReadOwner |
                                                        QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder.path());
    }
    return environment;
}

ProgramRun RunProgram(const QString& program, const QStringList& arguments, const QString& folder,
                      const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(kRunTimeoutMs)) {
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::NormalExit) {
        run.exitCode = process.exitCode();
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

::testing::AssertionResult RefusedAsUsageError(const ProgramRun& run, const QString& said) {
    if (run.exitCode == 2 && run.err.contains(said) && run.err.contains(QStringLiteral("--help")) &&
        run.out.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "status " << run.exitCode << ", standard output \"" << run.out.toStdString()
           << "\", standard error \"" << run.err.toStdString() << "\"";
}

}  // namespace platform::testing
