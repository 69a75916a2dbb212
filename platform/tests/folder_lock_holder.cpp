// Helper process for the folder-lock tests: holds the lock of a folder until its standard input
// closes (or it is killed), saying "locked" once it holds it. A second argument is the wait in
// milliseconds for a lock held by another process (the jobs' own wait by default).
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/error.h"
#include "platform/session/folder_session.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3) return 2;
    const std::chrono::milliseconds wait =
        argc == 3 ? std::chrono::milliseconds(std::atoi(argv[2])) : platform::kFolderLockWait;
    try {
        platform::FolderSession lock(platform::SystemEnv(), wait);
        lock.Open(QString::fromLocal8Bit(argv[1]), platform::FolderUse::Game);
        lock.Begin(nullptr);
        std::fputs("locked\n", stdout);
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
