// Speed of the sheet build on the sample table (2928 codes), its export and the table load.
// Run from anywhere; the game folder is a temporary one. Peak memory: /usr/bin/time -v.
#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "chartable/char_table.h"
#include "chartable/table_text_check.h"
#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/cell_ink_scan.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/missing_glyphs.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheet_export.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/text_painter.h"
#include "platform/prompts.h"
#include "platform/session/folder_session.h"
#include "platform/session/sha256.h"

namespace {

using namespace glyphkiln;

const QString kSampleTable = QStringLiteral(SAMPLE_TABLE_PATH);

class SilentPrompts : public platform::Prompts {
public:
    void ShowMessage(const QString&) override {}
    void ShowError(const QString&) override {}
    bool ChooseFont(QFont&) override { return false; }
    std::optional<QString> ChooseOpenFile(const QStringList&) override { return std::nullopt; }
};

// Counts the text drawings on their way to the real painter.
class CountingPainter : public TextPainter {
public:
    explicit CountingPainter(TextPainter& painter) : painter_(painter) {}
    void TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                 const QString& text) override {
        ++drawings;
        painter_.TextOut(canvas, font, color, x, y, text);
    }
    // Passed on, so that the build rasterises ahead on every core and measures ink as it does
    // with the painter alone.
    void Prepare(std::span<const TextRequest> requests) override { painter_.Prepare(requests); }
    QRect InkBox(const QFont& font, const QString& text, int minCoverage) override {
        return painter_.InkBox(font, text, minCoverage);
    }
    long drawings = 0;

private:
    TextPainter& painter_;
};

// A game folder holding the sample table, and what a build of it needs besides a painter; the
// build writes "a.bin" and "b.bin" into the folder.
class SampleBuild {
public:
    SampleBuild() {
        if (!dir_.isValid() ||
            !QFile::copy(kSampleTable, dir_.filePath(QStringLiteral("ffff.tbl"))))
            throw std::runtime_error("cannot set up the game folder");
        style_.youYuanFace = ResolveYouYuanFace();
        style_.glyphFont = DefaultGlyphFont(style_.youYuanFace);
        style_.punctuationFont = style_.glyphFont;
        style_.shadowMode = kStartShadowMode;
    }
    QString Path() const { return dir_.path(); }
    Sheets& Built() { return sheets_; }
    // Each run draws with the painter given (a fresh one rasterises every character again) on
    // the sheets of the runs before.
    void Run(TextPainter& painter) {
        SheetBuilder builder(painter, sheets_);
        builder.BuildSheets(style_, dir_.path(), prompts_);
        sheets_ = builder.SheetImages();
    }
    // A run as a command makes it: the sheets drawn strip by strip as they are written.
    void RunWriteOnly(TextPainter& painter) {
        SheetBuilder builder(painter, SheetBuilder::WriteOnly{});
        builder.BuildSheets(style_, dir_.path(), prompts_);
    }

private:
    QTemporaryDir dir_;
    Sheets sheets_;
    GlyphStyle style_;
    SilentPrompts prompts_;
};

// The program's very first build: the font list is read, as the window reads it at start-up, but
// no glyph has been loaded or rendered yet. Registered first, it runs once and before everything
// else (when not filtered out).
void BM_FirstBuildOfTheProcess(benchmark::State& state) {
    SampleBuild build;
    for (auto _ : state) {
        CachedTextPainter painter;
        build.Run(painter);
    }
}
BENCHMARK(BM_FirstBuildOfTheProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A build with a new painter after an earlier build: the painter rasterises every character again,
// but the font engine still holds what FreeType rendered, so only the first build of the process
// (above) shows FreeType's share.
void BM_BuildSampleTable(benchmark::State& state) {
    SampleBuild build;
    long drawings = 0;
    for (auto _ : state) {
        CachedTextPainter painter;
        CountingPainter counting(painter);
        build.Run(counting);
        drawings = counting.drawings;
    }
    state.counters["text_drawings"] = double(drawings);
}
BENCHMARK(BM_BuildSampleTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

// A later build in the same session: the painter already holds every character.
void BM_RebuildSampleTable(benchmark::State& state) {
    SampleBuild build;
    CachedTextPainter painter;
    build.Run(painter);
    for (auto _ : state) build.Run(painter);
}
BENCHMARK(BM_RebuildSampleTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

// A build with a new cached painter, which rasterises every character ahead on every core (its
// processor time counts every thread): as the window builds, keeping both sheets (arg 0), and as a
// command builds, drawing the sheets strip by strip as it writes them (arg 1).
void BM_BuildWithNewPainter(benchmark::State& state) {
    SampleBuild build;
    const bool writeOnly = state.range(0) == 1;
    for (auto _ : state) {
        CachedTextPainter painter;
        if (writeOnly)
            build.RunWriteOnly(painter);
        else
            build.Run(painter);
    }
}
BENCHMARK(BM_BuildWithNewPainter)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Repetitions(7);

// BM_RebuildSampleTable as a command builds.
void BM_RebuildSampleTableWriteOnly(benchmark::State& state) {
    SampleBuild build;
    CachedTextPainter painter;
    build.RunWriteOnly(painter);
    for (auto _ : state) build.RunWriteOnly(painter);
}
BENCHMARK(BM_RebuildSampleTableWriteOnly)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7);

// The measure of ink outside the cells that every build makes while it draws, alone: the build's
// walk and characters over a painter that holds every character, as a rebuild's would.
void BM_MeasureCellInk(benchmark::State& state) {
    chartable::CharTable table;
    table.LoadFromFile(kSampleTable);
    GlyphStyle style;
    style.youYuanFace = ResolveYouYuanFace();
    style.glyphFont = DefaultGlyphFont(style.youYuanFace);
    style.punctuationFont = style.glyphFont;
    CachedTextPainter painter;
    std::size_t outside = ScanCellInk(table, style, painter).outside.size();
    for (auto _ : state) outside = ScanCellInk(table, style, painter).outside.size();
    state.counters["outside"] = double(outside);
}
BENCHMARK(BM_MeasureCellInk)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_ExportSheets(benchmark::State& state) {
    SampleBuild build;
    CachedTextPainter painter;
    build.Run(painter);
    for (auto _ : state) ExportSheets(build.Built(), build.Path());
}
BENCHMARK(BM_ExportSheets)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

// The in-memory half of the export, without the two file writes.
void BM_QuantizeSheets(benchmark::State& state) {
    SampleBuild build;
    CachedTextPainter painter;
    build.Run(painter);
    for (auto _ : state) {
        benchmark::DoNotOptimize(QuantizeSheet(build.Built().a));
        benchmark::DoNotOptimize(QuantizeSheet(build.Built().b));
    }
}
BENCHMARK(BM_QuantizeSheets)->Unit(benchmark::kMillisecond)->Repetitions(7);

// The search for characters the font lacks, part of every build: in the start-up face, which holds
// them all (arg 0), and in a face without Chinese, where every character needs the face drawing it
// instead (arg 1).
void BM_FindMissingGlyphs(benchmark::State& state) {
    chartable::CharTable table;
    table.LoadFromFile(kSampleTable);
    GlyphStyle style;
    style.youYuanFace = ResolveYouYuanFace();
    const QString face = state.range(0) == 0 ? style.youYuanFace : QStringLiteral("DejaVu Sans");
    style.glyphFont = GlyphFont(face, kDefaultGlyphPixels);
    style.punctuationFont = style.glyphFont;
    std::size_t missing = 0;
    for (auto _ : state) missing = FindMissingGlyphs(table, style).size();
    state.counters["missing"] = double(missing);
}
BENCHMARK(BM_FindMissingGlyphs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_LoadSampleTable(benchmark::State& state) {
    for (auto _ : state) {
        chartable::CharTable table;
        table.LoadFromFile(kSampleTable);
        benchmark::DoNotOptimize(table.Count());
    }
}
BENCHMARK(BM_LoadSampleTable)->Unit(benchmark::kMicrosecond)->Repetitions(7);

// The extras of every build, each alone: the lookup of the face standing in for "幼圆" (after the
// font list is read, as a build finds it), the table's GBK check, the game folder's lock, and the
// pair write of "a.bin" and "b.bin" (beside the old files, flushed, then renamed).
void BM_ResolveYouYuanFace(benchmark::State& state) {
    ResolveYouYuanFace();  // reads the font list once
    for (auto _ : state) benchmark::DoNotOptimize(ResolveYouYuanFace());
}
BENCHMARK(BM_ResolveYouYuanFace)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_CheckTableText(benchmark::State& state) {
    QFile file(kSampleTable);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the sample table");
    const QByteArray text = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            chartable::FindTableTextFault({text.constData(), std::size_t(text.size())}));
}
BENCHMARK(BM_CheckTableText)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A job's session on a game folder: opened by descriptor, locked, looked through for a record.
void BM_FolderSession(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        platform::FolderSession session;
        session.Open(dir.path(), platform::FolderUse::Game);
        session.Begin(nullptr);
    }
}
BENCHMARK(BM_FolderSession)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5);

void BM_WriteSheetFiles(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string sheet(std::size_t(kSheetWidth) * kSheetHeight, '\x05');
    for (auto _ : state) {
        platform::FolderSession session;
        const platform::FolderId folder = session.Open(dir.path(), platform::FolderUse::Game);
        const std::array files{
            platform::NewContent{session.Output(folder, QStringLiteral("a.bin"), {}), sheet},
            platform::NewContent{session.Output(folder, QStringLiteral("b.bin"), {}), sheet}};
        session.Begin(nullptr);
        session.Replace(files);
    }
}
BENCHMARK(BM_WriteSheetFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

// The build record's digest of one sheet: nettle's (arg 0, what a build uses) beside Qt's (arg 1).
void BM_SheetDigest(benchmark::State& state) {
    const std::string sheet(std::size_t(kSheetWidth) * kSheetHeight, '\x05');
    for (auto _ : state) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(platform::Sha256Hex(sheet));
        else
            benchmark::DoNotOptimize(QCryptographicHash::hash(
                QByteArrayView(sheet.data(), qsizetype(sheet.size())), QCryptographicHash::Sha256));
    }
}
BENCHMARK(BM_SheetDigest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    // Fonts and painting need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
