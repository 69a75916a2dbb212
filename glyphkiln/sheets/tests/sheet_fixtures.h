#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

#include "glyphkiln/sheets/glyph_style.h"
#include "glyphkiln/sheets/shadow_patterns.h"
#include "glyphkiln/sheets/sheets.h"
#include "glyphkiln/sheets/text_painter.h"
#include "platform/testing/fixture_files.h"

namespace glyphkiln::testing {

using platform::testing::TableText;
using platform::testing::WriteFixture;

/// One call of the text painter.
struct Drawing {
    const QImage* canvas;
    QFont font;
    QRgb color;
    int x;
    int y;
    QString text;
};

/// Records every drawing instead of painting.
class RecordingPainter : public TextPainter {
public:
    void TextOut(QImage& canvas, const QFont& font, QRgb color, int x, int y,
                 const QString& text) override {
        drawings.push_back({&canvas, font, color, x, y, text});
    }
    /// The glyph drawings only, without the shadows.
    std::vector<Drawing> Glyphs() const {
        std::vector<Drawing> glyphs;
        for (const Drawing& d : drawings)
            if (d.color == kGlyphColor) glyphs.push_back(d);
        return glyphs;
    }
    std::vector<Drawing> drawings;
};

/// The start-up style with the installed stand-in for "幼圆", and no shadow unless asked.
GlyphStyle TestStyle(ShadowMode shadowMode = ShadowMode::None);

/// Rows "KEY=VALUE" for every code from C000 to the last key, in order; values are distinct
/// GB2312 hanzi. Skip slots get rows too when asked.
std::vector<std::string> TableRows(const std::string& lastKey, bool withSkipSlots);

/// Whether every pixel of the rectangle is the background colour.
bool IsBackground(const QImage& sheet, int x, int y, int width, int height);

}  // namespace glyphkiln::testing
