// One click of "写入菜单": both sheets into an archive of the game's size, the pristine copy
// already made (as on every click but the first).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "glyphkiln/gamefiles/archive_injection.h"
#include "platform/whole_file.h"

namespace {

constexpr std::int64_t kArchiveBytes = 9083900;

void WriteBothSheets(benchmark::State& state) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("data/menu");
    platform::WriteWholeFile(dir.filePath("a.bin"),
                             std::string(size_t(glyphkiln::kFontAreaBytes), '\1'));
    platform::WriteWholeFile(dir.filePath("b.bin"),
                             std::string(size_t(glyphkiln::kFontAreaBytes), '\5'));
    platform::WriteWholeFile(dir.filePath("data/menu/menu_us.lgp"),
                             std::string(size_t(kArchiveBytes), '\0'));
    glyphkiln::WriteSheetsToArchive(dir.path(), glyphkiln::FontTarget::Menu);

    for (auto _ : state) glyphkiln::WriteSheetsToArchive(dir.path(), glyphkiln::FontTarget::Menu);
    state.SetBytesProcessed(state.iterations() * 2 * glyphkiln::kFontAreaBytes);
}

BENCHMARK(WriteBothSheets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
