#pragma once

#include <QImage>
#include <QRgb>
#include <QString>
#include <array>
#include <cstdint>
#include <string_view>

#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

/// How a palette index shows in a picture of a sheet file.
struct PaletteColor {
    std::uint8_t index;
    QRgb color;
};

/// The five palette indexes the export writes and the colour each shows in: the sheets' own
/// background, shadow and glyph colours, and for the two in-between indexes a grey from the middle
/// of the brightness band that gives them, so a picture quantises back to the same indexes.
inline constexpr std::array<PaletteColor, 5> kPaletteColors{{
    {kBackgroundIndex, kBackgroundColor},
    {kBandIndexes[0], kShadowColor},
    {kBandIndexes[1], qRgb(103, 103, 103)},
    {kBandIndexes[2], qRgb(195, 195, 195)},
    {kBandIndexes[3], kGlyphColor},
}};
static_assert(3 * qRed(kPaletteColors[2].color) >= kBandFloors[0] &&
                  3 * qRed(kPaletteColors[2].color) < kBandFloors[1] &&
                  3 * qRed(kPaletteColors[3].color) >= kBandFloors[1] &&
                  3 * qRed(kPaletteColors[3].color) < kBandFloors[2],
              "each grey lies in its band");

/// The colour of a byte that is no palette index of the export.
inline constexpr QRgb kStrayByteColor = qRgb(255, 0, 255);

/// A sheet file as a picture.
struct SheetPicture {
    QImage image;                 // 256 x 4224
    std::int64_t strayBytes = 0;  // bytes shown in kStrayByteColor
};

/// The picture of a sheet file's bytes; throws when they are not exactly one sheet (`path` names
/// the file in the message).
SheetPicture PictureOfSheetFile(std::string_view bytes, const QString& path);

}  // namespace glyphkiln
