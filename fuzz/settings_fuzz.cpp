// Any bytes as a game folder's settings file "glyphkiln.ini": applying them gives a style a build
// can use or an error that names the file, never a crash; the INI text of what was read reads back
// as the same groups.
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/ini_text.h"
#include "platform/error.h"

// Fonts are looked up in Qt's font database: that needs a QGuiApplication (tools/fuzz.sh picks
// the offscreen platform), given only the program name.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static int qtArgc = 1;
    static char* qtArgv[] = {*argc > 0 ? (*argv)[0] : nullptr, nullptr};
    static QGuiApplication application(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const glyphkiln::IniGroups groups = glyphkiln::ParseIniText(text);
    std::vector<glyphkiln::IniGroup> written;
    for (const auto& [name, values] : groups)
        written.push_back({name, {values.begin(), values.end()}});
    if (glyphkiln::ParseIniText(glyphkiln::IniText(written)) != groups) std::abort();

    glyphkiln::GlyphStyle style;
    try {
        glyphkiln::ApplySettingsText(text, QStringLiteral("glyphkiln.ini"), style);
    } catch (const platform::Error& e) {
        if (!e.Text().contains(QStringLiteral("glyphkiln.ini"))) std::abort();
        return 0;
    }
    if (style.topMargin < 0 || style.topMargin > 4) std::abort();
    return 0;
}
