#pragma once

#include <QImage>
#include <QRgb>

namespace glyphkiln {

inline constexpr QRgb kBackgroundColor = qRgb(0, 0, 255);
inline constexpr QRgb kShadowColor = qRgb(0, 0, 0);
inline constexpr QRgb kGlyphColor = qRgb(255, 255, 255);

/// SheetA and SheetB, the two glyph sheets (RGB, 256 x 4224), white when created.
struct Sheets {
    Sheets();
    /// Null sheets, which take their memory when ClearSheets first clears them: a build that
    /// draws once takes it after the rasterising, not on top of it.
    struct OnFirstClear {};
    explicit Sheets(OnFirstClear);
    QImage a;
    QImage b;
};

/// Paints every pixel of both sheets in the background colour; null sheets are made first.
void ClearSheets(Sheets& sheets);

}  // namespace glyphkiln
