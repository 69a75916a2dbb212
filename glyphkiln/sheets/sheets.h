#pragma once

#include <QImage>
#include <QRgb>
#include <string>

namespace glyphkiln {

inline constexpr QRgb kBackgroundColor = qRgb(0, 0, 255);
inline constexpr QRgb kShadowColor = qRgb(0, 0, 0);
inline constexpr QRgb kGlyphColor = qRgb(255, 255, 255);

/// SheetA and SheetB, the two glyph sheets (RGB, 256 x 4224), white when created.
struct Sheets {
    Sheets();
    /// Null sheets, which take their memory when ClearSheets first clears them: a builder that
    /// keeps no sheets holds these.
    struct OnFirstClear {};
    explicit Sheets(OnFirstClear);
    QImage a;
    QImage b;
};

/// The two sheets as "a.bin" and "b.bin" hold them: one palette index per pixel, row by row.
struct QuantizedSheets {
    std::string a;
    std::string b;
};

/// Paints every pixel of both sheets in the background colour; null sheets are made first.
void ClearSheets(Sheets& sheets);

}  // namespace glyphkiln
