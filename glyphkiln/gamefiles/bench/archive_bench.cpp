// One click of "写入菜单": both sheets into an archive of the game's size, the pristine copy
// already made (as on every click but the first). The archive is written whole into a new file;
// for comparison, the same two areas written in place into the old file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "glyphkiln/gamefiles/archive_injection.h"
#include "platform/session/byte_file.h"
#include "platform/session/whole_file.h"

namespace {

constexpr std::int64_t kArchiveBytes = 9083900;

// The menu font's two areas.
constexpr std::int64_t kMenuAreaA = 0x1A0CF0;
constexpr std::int64_t kMenuAreaB = 0x5A16F8;

// A game folder with both sheets and an archive whose pristine copy exists.
void MakeFolder(const QTemporaryDir& dir) {
    QDir(dir.path()).mkpath("data/menu");
    platform::WriteWholeFile(dir.filePath("a.bin"),
                             std::string(size_t(glyphkiln::kFontAreaBytes), '\1'));
    platform::WriteWholeFile(dir.filePath("b.bin"),
                             std::string(size_t(glyphkiln::kFontAreaBytes), '\5'));
    platform::WriteWholeFile(dir.filePath("data/menu/menu_us.lgp"),
                             std::string(size_t(kArchiveBytes), '\0'));
    glyphkiln::WriteSheetsToArchive(dir.path(), glyphkiln::FontTarget::Menu);
}

void WriteBothSheets(benchmark::State& state) {
    QTemporaryDir dir;
    MakeFolder(dir);
    for (auto _ : state) glyphkiln::WriteSheetsToArchive(dir.path(), glyphkiln::FontTarget::Menu);
    state.SetBytesProcessed(state.iterations() * 2 * glyphkiln::kFontAreaBytes);
}

// The in-place write: read both sheets, then seek and write each area into the existing archive.
void WriteBothSheetsInPlace(benchmark::State& state) {
    QTemporaryDir dir;
    MakeFolder(dir);
    for (auto _ : state) {
        const std::string a =
            platform::ReadWholeFile(dir.filePath("a.bin"), glyphkiln::kSheetFileBytes);
        const std::string b =
            platform::ReadWholeFile(dir.filePath("b.bin"), glyphkiln::kSheetFileBytes);
        QFile archive(dir.filePath("data/menu/menu_us.lgp"));
        if (!archive.open(QIODevice::ReadWrite) || !archive.seek(kMenuAreaA) ||
            archive.write(a.data(), glyphkiln::kFontAreaBytes) != glyphkiln::kFontAreaBytes ||
            !archive.seek(kMenuAreaB) ||
            archive.write(b.data(), glyphkiln::kFontAreaBytes) != glyphkiln::kFontAreaBytes)
            state.SkipWithError("the archive could not be written");
        archive.close();
    }
    state.SetBytesProcessed(state.iterations() * 2 * glyphkiln::kFontAreaBytes);
}

BENCHMARK(WriteBothSheets)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(WriteBothSheetsInPlace)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
