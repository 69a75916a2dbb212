/*
 * Turns the bytes of a sheet file into an image, one byte per pixel, through a colour table built
 * at compile time. The length is checked before anything is read, and that check is what lets the
 * row loop run over the input without bounds tests.
 */
#include "glyphkiln/sheets/sheet_picture.h"

#include <QCoreApplication>

#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/error.h"
#include "platform/full_path.h"

namespace glyphkiln {

namespace {

// Every byte value's colour, stray bytes included, so a pixel costs one look-up.
constexpr auto kColorOfByte = [] {
    std::array<QRgb, 256> colors{};
    // Filled first, so that the palette entries then overwrite their own slots and the rest stay
    // stray.
    colors.fill(kStrayByteColor);
    for (const PaletteColor& entry : kPaletteColors) colors[entry.index] = entry.color;
    return colors;
}();

}  // namespace

SheetPicture PictureOfSheetFile(std::string_view bytes, const QString& path) {
    if (std::int64_t(bytes.size()) != kSheetFileBytes) {
        throw platform::Error(
            SheetTexts::tr("\"%1\" is %2 bytes long; a sheet file is exactly %3 bytes (%4 x %5 "
                           "palette indexes)")
                .arg(platform::FullPath(path))
                .arg(qint64(bytes.size()))
                .arg(kSheetFileBytes)
                .arg(kSheetWidth)
                .arg(kSheetHeight));
    }
    SheetPicture picture;
    picture.image = QImage(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (int y = 0; y < kSheetHeight; ++y) {
        // Format_RGB32 holds one 32-bit QRgb per pixel, which is what makes this cast fit.
        auto* line = reinterpret_cast<QRgb*>(picture.image.scanLine(y));
        int stray = 0;  // counted apart from the look-up, which then runs as a plain loop
        for (int x = 0; x < kSheetWidth; ++x) {
            line[x] = kColorOfByte[in[x]];
            // Compares colours, not bytes, so the count holds only while no palette entry uses
            // kStrayByteColor.
            stray += line[x] == kStrayByteColor;
        }
        picture.strayBytes += stray;
        in += kSheetWidth;
    }
    return picture;
}

}  // namespace glyphkiln
