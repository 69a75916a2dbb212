// Helper process for the folder-lock tests: holds the lock of a folder until its standard input
// closes (or it is killed), saying "locked" once it holds it.
#include <QCoreApplication>
#include <cstdio>

#include "platform/error.h"
#include "platform/folder_lock.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) return 2;
    try {
        const platform::FolderLock lock(QString::fromLocal8Bit(argv[1]));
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
