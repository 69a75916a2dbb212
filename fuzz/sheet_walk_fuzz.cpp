// Table bytes through the sheet build: whatever the table holds, the build ends (with the sheets
// exported or with an error), and the walk never draws more codes than lead bytes C0 to FF hold.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "fuzz_prompts.h"
#include "glyphkiln/sheets/code_walk.h"
#include "glyphkiln/sheets/sheets.h"
#include "platform/whole_file.h"

namespace {

// Counts the drawings instead of rasterising them, so each input runs fast.
class CountingPainter : public glyphkiln::TextPainter {
public:
    void TextOut(QImage&, const QFont&, QRgb, int, int, const QString&) override { ++drawings; }
    long drawings = 0;
};

constexpr long kMostCodes = long(glyphkiln::kLastLead - glyphkiln::kFirstLead + 1) * glyphkiln::kTrailsPerLead;
constexpr long kMostDrawingsPerCode = 5;  // four shadow copies and the glyph

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static int argc = 1;
    static char name[] = "sheet_walk_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir folder;
    // Each input starts from a fresh build state, so a finding reproduces from its input alone.
    glyphkiln::Sheets sheets;
    glyphkiln::SheetBuildState state;

    platform::WriteWholeFile(folder.filePath("ffff.tbl"), std::string_view(reinterpret_cast<const char*>(data), size));
    glyphkiln::GlyphStyle style;
    style.shadowMode = 4;
    CountingPainter painter;
    CountingPrompts prompts;
    try {
        glyphkiln::BuildSheets(sheets, state, style, painter, folder.path(), prompts);
    } catch (const std::exception&) {
        // A refused table or an index error ends the build; both are the expected outcomes.
    }
    if (painter.drawings > kMostCodes * kMostDrawingsPerCode) std::abort();
    if (prompts.messages > kMostCodes + 2) std::abort();
    return 0;
}
