// Speed of the proofreading view on the sample table (2928 codes) with the start-up settings, whose
// shadow note marks 2804 cells: one full repaint of the sheets at 8x, and opening the view beside
// the check it runs. Run from anywhere; the game folder is a temporary one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "glyphkiln/commandline/font_options.h"
#include "glyphkiln/proofing/table_check.h"
#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/window/proof_window.h"
#include "glyphkiln/window/sheet_canvas.h"
#include "platform/testing/scripted_prompts.h"

namespace {

using namespace glyphkiln;

// The sample table and two sheets whose every cell holds ink of every palette index.
class SampleFolder {
public:
    SampleFolder() {
        QFile::copy(QStringLiteral(SAMPLE_TABLE_PATH), dir_.filePath(QStringLiteral("ffff.tbl")));
        QByteArray sheet(kSheetFileBytes, '\0');
        static constexpr char kBytes[] = {0, 1, 5, 6, 3};
        for (qsizetype i = 0; i < sheet.size(); ++i) sheet[i] = kBytes[(i * 7 + i / 256) % 5];
        for (const char* name : {"a.bin", "b.bin"}) {
            QFile file(dir_.filePath(QString::fromLatin1(name)));
            file.open(QIODevice::WriteOnly);
            file.write(sheet);
        }
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

constexpr QSize kWindowSize(1600, 1000);

void BM_RepaintAt8x(benchmark::State& state) {
    const SampleFolder folder;
    platform::testing::ScriptedPrompts prompts;
    ProofWindow window(prompts, folder.Path());
    window.resize(kWindowSize);
    window.show();
    window.findChild<QSpinBox*>(QStringLiteral("zoomBox"))->setValue(SheetCanvas::kMaxZoom);
    QScrollArea& scroll = window.SheetScroll();
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    const QRect seen(
        QPoint(scroll.horizontalScrollBar()->value(), scroll.verticalScrollBar()->value()),
        scroll.viewport()->size());
    QImage screen(seen.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        window.Canvas().render(&screen, QPoint(), QRegion(seen));
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.counters["pixels"] = double(seen.width()) * seen.height();
}
BENCHMARK(BM_RepaintAt8x)->Unit(benchmark::kMillisecond);

// What check's process does between its start and its report.
void BM_CheckWork(benchmark::State& state) {
    const SampleFolder folder;
    for (auto _ : state) {
        QString source;
        const GlyphStyle style = StyleChoices{}.StyleFor(folder.Path(), source);
        benchmark::DoNotOptimize(CheckGameFolder(folder.Path(), style).findings.size());
    }
}
BENCHMARK(BM_CheckWork)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// What check does besides rasterising: the same check with a painter that already holds every
// mask.
void BM_CheckWorkWithHeldMasks(benchmark::State& state) {
    const SampleFolder folder;
    QString source;
    const GlyphStyle style = StyleChoices{}.StyleFor(folder.Path(), source);
    CachedTextPainter painter;
    CheckGameFolder(folder.Path(), style, painter);
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckGameFolder(folder.Path(), style, painter).findings.size());
}
BENCHMARK(BM_CheckWorkWithHeldMasks)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The view opened and painted once: the same check, the sheets' pictures, the list, the first
// paint.
void BM_OpenView(benchmark::State& state) {
    const SampleFolder folder;
    platform::testing::ScriptedPrompts prompts;
    for (auto _ : state) {
        auto window = std::make_unique<ProofWindow>(prompts, folder.Path());
        window->resize(kWindowSize);
        window->show();
        QImage screen(kWindowSize, QImage::Format_RGB32);
        window->render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
BENCHMARK(BM_OpenView)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
