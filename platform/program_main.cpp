#include "platform/program_main.h"

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstring>
#include <memory>

#include "i18n/language.h"
#include "platform/platform_texts.h"

namespace platform {

namespace {

// Runs the command and gives its exit status. Qt takes none of a command's arguments: they all
// belong to the command.
int RunCommand(int argc, char** argv, const ProgramMain& program) {
    int qtArgc = 1;
    const bool draws = CommandDraws(argc, argv, program.drawingCommands);
    if (draws) UseOffscreenPlatformUnlessSet();
    std::unique_ptr<QCoreApplication> app = draws
                                                ? std::make_unique<QGuiApplication>(qtArgc, argv)
                                                : std::make_unique<QCoreApplication>(qtArgc, argv);
    SetIdentity(program.identity);
    return RunCommandLine(ArgumentsOf(argc, argv), program.commands());
}

// From the kernel's name of the running executable: neither the current folder nor the name the
// program was started under can move it. Empty when the kernel does not say.
QString WindowModulePath(const QString& relative) {
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (executable.isEmpty()) return {};
    return QDir::cleanPath(QFileInfo(executable).absolutePath() + u'/' + relative);
}

// Whether the group is the running user's own: their primary group, named after them, with no
// other members, as Debian gives every user (whose files are then group-writable by default).
bool IsPrivateGroup(gid_t gid) {
    const passwd* account = getpwuid(geteuid());
    const group* entry = getgrgid(gid);
    return account && entry && account->pw_gid == gid &&
           std::strcmp(entry->gr_name, account->pw_name) == 0 &&
           (!entry->gr_mem || !entry->gr_mem[0]);
}

// The module beside the program; where a copy of the program stands elsewhere, the module of the
// build it came from or of the install, when those can be trusted. Empty when there is none.
QString FindWindowModule(const ProgramMain& program, QStringList& tried) {
    const QString beside = WindowModulePath(program.windowModule);
    if (!beside.isEmpty()) {
        tried << beside;
        if (QFileInfo::exists(beside)) return beside;
    }
    for (const QString& fallback : program.windowModuleFallbacks) {
        if (tried.contains(fallback)) continue;
        tried << fallback;
        if (IsTrustedModule(fallback)) return fallback;
    }
    return {};
}

// Without the module there are no message boxes: the error goes to standard error.
int ReportMissingWindow(int argc, char** argv, const ProgramMain& program, const QString& paths,
                        const QString& reason) {
    const QCoreApplication app(argc, argv);
    SetIdentity(program.identity);
    PrintError(PlatformTexts::tr("%1: the window cannot open: its module %2 cannot be loaded.\n%3\n"
                                 "Installing the program again brings it back.")
                   .arg(program.identity.name, paths, reason));
    return kExitFailed;
}

}  // namespace

bool IsTrustedModule(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) return false;
    const uid_t user = geteuid();
    QString place = canonical;
    for (bool file = true;; file = false) {
        struct stat status {};
        if (lstat(QFile::encodeName(place).constData(), &status) != 0) return false;
        if (file ? !S_ISREG(status.st_mode) : !S_ISDIR(status.st_mode)) return false;
        if (status.st_uid != 0 && status.st_uid != user) return false;
        const bool sticky = !file && (status.st_mode & S_ISVTX) != 0 && status.st_uid == 0;
        const bool othersWrite =
            (status.st_mode & S_IWOTH) != 0 ||
            ((status.st_mode & S_IWGRP) != 0 && !IsPrivateGroup(status.st_gid));
        if (othersWrite && !sticky) return false;
        if (place == u'/') return true;
        place = QFileInfo(place).absolutePath();
    }
}

void SetIdentity(const ProgramIdentity& identity) {
    QCoreApplication::setApplicationName(identity.name);
    QCoreApplication::setApplicationVersion(identity.version);
    QGuiApplication::setDesktopFileName(identity.desktopFileName);
    i18n::UseSystemLanguage();
}

int RunProgramMain(int argc, char** argv, const ProgramMain& program) {
    if (WantsCommandLine(argc, argv) && !CommandOpensWindow(argc, argv, program.windowCommands))
        return RunCommand(argc, argv, program);
    QStringList tried;
    const QString path = FindWindowModule(program, tried);
    if (path.isEmpty())
        return ReportMissingWindow(argc, argv, program, tried.join(PlatformTexts::tr(" or ")),
                                   PlatformTexts::tr("None of these is there, or another user "
                                                     "could have put or changed the one that is."));
    // Loaded for the rest of the process: the window's objects live until it ends.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    auto* window = module ? reinterpret_cast<WindowEntry*>(dlsym(module, kWindowEntry)) : nullptr;
    if (!window)
        return ReportMissingWindow(argc, argv, program, path, QString::fromLocal8Bit(dlerror()));
    return window(argc, argv, program.identity);
}

}  // namespace platform
