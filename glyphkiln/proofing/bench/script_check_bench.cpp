// Processor time of the script check on ten megabytes of script against the sample table (2928
// rows): decoding, the markup patterns, the lookups and the findings, for each encoding.
#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QStringEncoder>

#include "chartable/char_table.h"
#include "glyphkiln/proofing/script_check.h"
#include "glyphkiln/proofing/table_check.h"
#include "platform/gbk.h"
#include "platform/session/whole_file.h"

namespace {

using namespace glyphkiln;

constexpr qsizetype kScriptBytes = 10 * 1000 * 1000;  // in UTF-8
constexpr int kCharactersPerLine = 40;

// Loaded on the first call and kept for the whole run, so the benchmarks share one table.
const chartable::CharTable& SampleTable() {
    static const chartable::CharTable table = [] {
        chartable::CharTable loaded;
        loaded.LoadFromText(platform::ReadWholeFile(QStringLiteral(SAMPLE_TABLE_PATH), 1 << 24));
        return loaded;
    }();
    return table;
}

// Lines of the table's characters in a fixed random order, each with a control code, a few ASCII
// letters and now and then a character the table lacks.
const QString& ScriptText() {
    static const QString text = [] {
        const chartable::CharTable& table = SampleTable();
        QStringList characters;
        for (int row = 0; row < table.Count(); ++row)
            characters.append(platform::GbkToQString(table.RowValue(row)));
        // The fixed seed gives the same script on each run, which keeps timings comparable.
        QRandomGenerator random(45);
        QString script;
        // The size test converts the whole script, so it runs once per block of 1000 lines. The
        // script ends up at the limit or past it by less than one block.
        while (script.toUtf8().size() < kScriptBytes) {
            QString line = QStringLiteral("{CLOUD}“");
            for (int k = 0; k < kCharactersPerLine; ++k)
                line += characters[random.bounded(int(characters.size()))];
            // Drawn once per block: a hit puts the character into all 1000 copies of the line.
            if (random.bounded(50) == 0) line += u'鑫';
            line += QStringLiteral("”[WAIT] Lv 12\r\n");
            for (int k = 0; k < 1000; ++k) script += line;
        }
        return script;
    }();
    return text;
}

std::string Encoded(ScriptEncoding encoding) {
    switch (encoding) {
        case ScriptEncoding::Gbk:
            return platform::Gbk(ScriptText());
        case ScriptEncoding::Utf16LE: {
            // `AddFile` is given bytes without an encoding, so the byte order mark is there to
            // tell this one apart.
            QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
            return QByteArray(encoder.encode(ScriptText())).toStdString();
        }
        default:
            return ScriptText().toUtf8().toStdString();
    }
}

// Encoding the script, compiling the patterns and loading the table happen before the loop and are
// not timed.
void CheckScript(benchmark::State& state, ScriptEncoding encoding, bool markup) {
    const std::string bytes = Encoded(encoding);
    std::vector<QRegularExpression> ignore;
    if (markup)
        for (const char* pattern : {"\\{[A-Z]+\\}", "\\[[A-Z]+\\]"}) {
            ignore.emplace_back(QString::fromLatin1(pattern), QRegularExpression::MultilineOption);
            // Compiles the pattern now, so that the first timed pass does not pay for it.
            ignore.back().optimize();
        }
    const chartable::CharTable& table = SampleTable();
    for (auto _ : state) {
        // A new check per pass, so no pass starts with the file of the one before.
        ScriptCheck check(table, ignore);
        check.AddFile(QStringLiteral("script.txt"), bytes);
        const ScriptReport report = check.Report();
        // Keeps the compiler from dropping work whose result is not used.
        benchmark::DoNotOptimize(ScriptFindings(report, table, QStringLiteral("ffff.tbl")));
    }
    // Counts bytes in the tested encoding. A Chinese character usually takes three in UTF-8 but
    // two in GBK or UTF-16, so compare encodings by time, not by throughput.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// The baseline without ignore patterns, to set against the markup run below.
void BM_TenMegabytesUtf8(benchmark::State& state) {
    CheckScript(state, ScriptEncoding::Utf8, false);
}
void BM_TenMegabytesUtf8WithMarkup(benchmark::State& state) {
    CheckScript(state, ScriptEncoding::Utf8, true);
}
void BM_TenMegabytesGbkWithMarkup(benchmark::State& state) {
    CheckScript(state, ScriptEncoding::Gbk, true);
}
void BM_TenMegabytesUtf16WithMarkup(benchmark::State& state) {
    CheckScript(state, ScriptEncoding::Utf16LE, true);
}

BENCHMARK(BM_TenMegabytesUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMegabytesUtf8WithMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMegabytesGbkWithMarkup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMegabytesUtf16WithMarkup)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
