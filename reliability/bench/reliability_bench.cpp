// Scale figures: loading a table of 200,000 rows (target: under 100 ms), and the time and peak
// memory of a whole name change over a game save.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>
#include <stdexcept>
#include <string>

#include "chartable/char_table.h"
#include "platform/gbk.h"
#include "platform/testing/scripted_prompts.h"
#include "reliability/fixture_files.h"
#include "reliability/victim_flows.h"
#include "rosterpen/namechange/name_change.h"

namespace {

using namespace reliability;

constexpr int kLargeTableRows = 200'000;
constexpr int kNameTableRows = 2600;
constexpr double kKibPerMib = 1024.0;

// A "Vm...:  <n> kB" figure of this process.
double StatusKib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1));
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

// Starts a new peak: the high-water mark falls back to the memory in use now.
void ResetPeakMemory() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
}

void BM_LoadLargeTable(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("ffff.tbl");
    WriteFixture(
        path,
        chartable::CharTable(GeneratedTableRows(kLargeTableRows, WalkKeyOfRow(0))).SaveToText());
    for (auto _ : state) {
        chartable::CharTable table;
        table.LoadFromFile(path);
        benchmark::DoNotOptimize(table.Count());
    }
    state.counters["rows"] = kLargeTableRows;
}
BENCHMARK(BM_LoadLargeTable)->Unit(benchmark::kMillisecond);

// Select the save, change one name, write it back, as a first change (the pristine copies of the
// save and the table are made too; the save's folder holds the save and its earlier copy, whose
// names stay live). PeakGrowthMiB is how far the memory in use rose above where it stood before
// the selection.
void BM_SaveNameChange(benchmark::State& state) {
    QTemporaryDir root;
    const NameChange folders(root.path());
    folders.CreateFiles(kNameTableRows, rosterpen::kSaveFileBytes);
    rosterpen::NameTexts names;
    names[0] = platform::Gbk(QStringLiteral("张云"));
    double peakGrowthKib = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(folders.exe + "/ffff.tbl.bak");
        ResetPeakMemory();
        const double before = StatusKib("VmRSS");
        state.ResumeTiming();
        {
            platform::testing::ScriptedPrompts prompts;
            prompts.fileAnswers.push_back(folders.save);
            rosterpen::Selection selection = rosterpen::SelectSave(prompts, folders.game);
            rosterpen::ApplyNames(selection, kChangedSlot, names, folders.exe);
        }
        peakGrowthKib = std::max(peakGrowthKib, StatusKib("VmHWM") - before);
    }
    state.counters["PeakGrowthMiB"] = peakGrowthKib / kKibPerMib;
}
BENCHMARK(BM_SaveNameChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
