#include "platform/program_main.h"

#include <dlfcn.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "i18n/language.h"
#include "platform/platform_texts.h"

namespace platform {

namespace {

// Runs the command and ends the process with its status. Qt takes none of a command's arguments:
// they all belong to the command.
[[noreturn]] void RunCommand(int argc, char** argv, const ProgramMain& program) {
    int qtArgc = 1;
    const bool draws = CommandDraws(argc, argv, program.drawingCommands);
    if (draws) UseOffscreenPlatformUnlessSet();
    std::unique_ptr<QCoreApplication> app = draws
                                                ? std::make_unique<QGuiApplication>(qtArgc, argv)
                                                : std::make_unique<QCoreApplication>(qtArgc, argv);
    SetIdentity(program.identity);
    const int status = RunCommandLine(ArgumentsOf(argc, argv), program.commands());
#if defined(__SANITIZE_ADDRESS__)
    // Taken down as usual, so that the leak check at exit finds only what was lost.
    app.reset();
    std::exit(status);
#else
    // The job is over and all it wrote is on the disk: the process ends without taking Qt, the
    // fonts and the libraries down piece by piece, which the kernel does at once.
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}

// From the kernel's name of the running executable: neither the current folder nor the name the
// program was started under can move it. Empty when the kernel does not say.
QString WindowModulePath(const QString& relative) {
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (executable.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(executable).absolutePath() + u'/' + relative);
}

// Without the module there are no message boxes: the error goes to standard error. Without a
// reason from the loader, the executable's own path was not found.
int ReportMissingWindow(int argc, char** argv, const ProgramMain& program, const QString& path,
                        std::optional<QString> reason = std::nullopt) {
    const QCoreApplication app(argc, argv);
    SetIdentity(program.identity);
    if (!reason)
        reason =
            PlatformTexts::tr("The system does not say where the program is (/proc/self/exe).");
    PrintError(PlatformTexts::tr("%1: the window cannot open: its module %2 cannot be loaded.\n%3\n"
                                 "Installing the program again brings it back.")
                   .arg(program.identity.name, path, *reason));
    return kExitFailed;
}

}  // namespace

void SetIdentity(const ProgramIdentity& identity) {
    QCoreApplication::setApplicationName(identity.name);
    QCoreApplication::setApplicationVersion(identity.version);
    QGuiApplication::setDesktopFileName(identity.desktopFileName);
    i18n::UseSystemLanguage();
}

int RunProgramMain(int argc, char** argv, const ProgramMain& program) {
    // glibc grows the heap of each further thread one page at a time, each growth a system call
    // that takes the memory map from the other threads: a sheet build's rasterising thread made a
    // hundred of them. With room to spare, a thread's heap starts large enough. The room is
    // address space: a page takes memory only once it is written.
    constexpr int kHeapRoom = 4 * 1024 * 1024;
    mallopt(M_TOP_PAD, kHeapRoom);
    if (WantsCommandLine(argc, argv)) RunCommand(argc, argv, program);
    const QString path = WindowModulePath(program.windowModule);
    if (path.isEmpty()) return ReportMissingWindow(argc, argv, program, program.windowModule);
    // Loaded for the rest of the process: the window's objects live until it ends.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    auto* window = module ? reinterpret_cast<WindowEntry*>(dlsym(module, kWindowEntry)) : nullptr;
    if (!window)
        return ReportMissingWindow(argc, argv, program, path, QString::fromLocal8Bit(dlerror()));
    return window(argc, argv, program.identity);
}

}  // namespace platform
