/*
 * Builds the caption font, sized in pixels so its height ignores the screen's DPI.
 */
#include "platform/caption_font.h"

namespace platform {

QFont CaptionFont(int pixelHeight, bool bold) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace platform
