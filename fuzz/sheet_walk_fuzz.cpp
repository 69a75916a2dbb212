// Table bytes through the drawing half of the sheet build, in memory: whatever the table holds, the
// walk ends (having drawn, or with a user-facing error), and it never draws more codes than lead
// bytes C0 to FF hold. The export has tests of its own and is left out, so each input runs fast.
#include <QGuiApplication>
#include <cstdlib>
#include <string_view>

#include "chartable/char_table.h"
#include "fuzz_prompts.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/text_painter.h"
#include "platform/error.h"

namespace {

// Counts the drawings instead of rasterising them.
class CountingPainter : public glyphkiln::TextPainter {
public:
    void TextOut(QImage&, const QFont&, QRgb, int, int, const QString&) override { ++drawings; }
    long drawings = 0;
};

constexpr long kMostCodes =
    long(glyphkiln::kLastLead - glyphkiln::kFirstLead + 1) * glyphkiln::kTrailsPerLead;
constexpr long kMostDrawingsPerCode = 5;  // four shadow copies and the glyph

}  // namespace

// The walk ends with the missing-glyph search, which asks Qt's font database: that needs a
// QGuiApplication (tools/fuzz.sh picks the offscreen platform). It gets only the program name, so
// it never takes the fuzzer's own options for Qt's.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int qtArgc = 1;
    static char* qtArgv[] = {*argc > 0 ? (*argv)[0] : nullptr, nullptr};
    static QGuiApplication application(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The painter only counts, so the walk never touches a pixel and one-pixel sheets serve: the
    // clearing at the start of every walk then costs nothing. The build state starts fresh, so a
    // finding reproduces from its input alone.
    static glyphkiln::Sheets sheets = [] {
        glyphkiln::Sheets tiny;
        tiny.a = tiny.b = QImage(1, 1, QImage::Format_RGB32);
        return tiny;
    }();

    chartable::CharTable table;
    table.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    glyphkiln::GlyphStyle style;
    style.shadowMode = glyphkiln::ShadowMode::D;
    CountingPainter painter;
    CountingPrompts prompts;
    try {
        glyphkiln::SheetBuilder builder(painter, sheets);
        builder.DrawTable(table, QStringLiteral("ffff.tbl"), style, prompts);
    } catch (const platform::Error&) {
        // A refused table or an index error ends the build: both are expected outcomes.
    }
    if (painter.drawings > kMostCodes * kMostDrawingsPerCode) std::abort();
    if (prompts.messages > kMostCodes) std::abort();
    return 0;
}
