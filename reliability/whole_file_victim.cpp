// Helper process of the killed-writer test: repeats one tool's whole-file writes, alternating
// between two versions, until it is killed. "begin" and "end" around each round tell the test
// where the kill landed.
//   whole_file_victim export <game folder>   the sheet export: a.bin, then b.bin
//   whole_file_victim table <root folder>    the table saved beside the executable
//   whole_file_victim save <root folder>     a whole name change: the table, then the save
#include <QCoreApplication>
#include <cstdio>
#include <functional>
#include <string>

#include "reliability/victim_flows.h"

namespace {

void Say(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    const std::string mode = argv[1];
    const QString folder = QString::fromLocal8Bit(argv[2]);
    reliability::NameChange change(folder);
    std::function<void(int)> round;
    if (mode == "export") {
        round = [&](int version) { reliability::ExportVersion(folder, version); };
    } else if (mode == "table" || mode == "save") {
        change.Load();
        round = [&, table = mode == "table"](int version) {
            if (table)
                change.SaveTableVersion(version);
            else
                change.ChangeNamesVersion(version);
        };
    } else {
        return 2;
    }
    for (int count = 0;; ++count) {
        Say("begin\n");
        round(count % reliability::kVersions);
        Say("end\n");
    }
}
