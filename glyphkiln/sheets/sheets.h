#pragma once

#include <QImage>
#include <QRgb>
#include <span>
#include <string_view>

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

/// The two sheets as "a.bin" and "b.bin" hold them: one palette index per pixel, row by row, in
/// one block (SheetA's rows above SheetB's) that huge pages can back, so that filling it costs a
/// few page faults instead of one per 4 KiB. Made with its bytes still to be set.
class QuantizedSheets {
public:
    QuantizedSheets();
    std::span<char> A() { return Half(0); }
    std::span<char> B() { return Half(1); }
    std::string_view A() const { return Half(0); }
    std::string_view B() const { return Half(1); }

private:
    std::span<char> Half(int which);
    std::string_view Half(int which) const;
    QImage indexes_;
};

/// Paints every pixel of both sheets in the background colour; null sheets are made first.
void ClearSheets(Sheets& sheets);

}  // namespace glyphkiln
