// Helper process for the crash test: replaces a file through the whole-file helper again and again
// until it is killed.
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "platform/session/whole_file.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::string bytes(std::stoul(argv[2]), argv[3][0]);
    for (;;) {
        platform::WriteWholeFile(path, bytes);
        // Tell the test that one replacement is complete, so its kills land at random points after.
        std::fputs("written\n", stdout);
        std::fflush(stdout);
    }
}
