#include "glyphkiln/sheets/fit_remedy.h"

#include <QCoreApplication>

#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/cell_ink_scan.h"
#include "glyphkiln/sheets/sheet_texts.h"

namespace glyphkiln {

namespace {

// The style with the glyph font at another pixel size; the punctuation font follows it when it is
// the same font.
GlyphStyle StyleAtSize(GlyphStyle style, int pixels) {
    if (style.punctuationFont == style.glyphFont) style.punctuationFont.setPixelSize(pixels);
    style.glyphFont.setPixelSize(pixels);
    return style;
}

// The largest glyph size below the style's at which every character keeps that ink inside its
// cell; 0 when none does.
int LargestFittingSize(std::vector<std::string>& characters, const GlyphStyle& style,
                       TextPainter& painter, InkPart part) {
    for (int pixels = style.glyphFont.pixelSize() - 1; pixels >= 1; --pixels)
        if (CharactersFit(characters, StyleAtSize(style, pixels), painter, part)) return pixels;
    return 0;
}

// The shadow words, from `from` on, whose ink stays inside with the glyph's in `style`: each
// shadow places the same boxes at other offsets.
QStringList ShadowsThatFit(const std::vector<InkBoxes>& boxes, const GlyphStyle& style,
                           ShadowMode from, InkPart part) {
    QStringList fitting;
    for (int mode = int(from); mode < kShadowModeCount; ++mode) {
        GlyphStyle other = style;
        other.shadowMode = ShadowMode(mode);
        if (BoxesFit(boxes, other, part)) fitting << ShadowWords()[mode];
    }
    return fitting;
}

}  // namespace

FitRemedy FindFitRemedy(std::vector<std::string>& characters, const GlyphStyle& style,
                        TextPainter& painter, bool glyphsOutside) {
    FitRemedy remedy;
    remedy.pixels = style.glyphFont.pixelSize();
    if (glyphsOutside) {
        // The margins first, while the painter still holds every mask at this size: the size
        // search may push them out.
        const std::vector<InkBoxes> boxes = MeasureCharacters(characters, style, painter);
        for (int margin = 0; margin <= kMaxTopMargin; ++margin) {
            GlyphStyle other = style;
            other.topMargin = margin;
            if (margin != style.topMargin && BoxesFit(boxes, other, InkPart::Glyph))
                remedy.margins << margin;
        }
        remedy.glyphFitsAt = LargestFittingSize(characters, style, painter, InkPart::Glyph);
        if (remedy.glyphFitsAt > 0) {
            const GlyphStyle fitting = StyleAtSize(style, remedy.glyphFitsAt);
            remedy.shadowsAtFit =
                ShadowsThatFit(MeasureCharacters(characters, fitting, painter), fitting,
                               ShadowMode::None, InkPart::GlyphAndShadow);
        }
        return remedy;
    }
    remedy.shadowsThatFit = ShadowsThatFit(MeasureCharacters(characters, style, painter), style,
                                           ShadowMode::A, InkPart::Shadow);
    // A lighter shadow at this size is the cheaper answer; the size is searched only when no
    // shadow fits, since each size tried rasterises the table again.
    if (remedy.shadowsThatFit.isEmpty())
        remedy.shadowFitsAt =
            LargestFittingSize(characters, style, painter, InkPart::GlyphAndShadow);
    return remedy;
}

QString GlyphRemedyText(const FitRemedy& remedy) {
    // The words of the window's controls: "无" is the first item of "阴影选择".
    const auto listed = [](const QStringList& items) {
        QString list = items.value(0);
        for (qsizetype i = 1; i < items.size(); ++i)
            list = SheetTexts::tr("%1, %2").arg(list, items[i]);
        return list;
    };
    QStringList shadows;
    for (const QString& word : remedy.shadowsAtFit)
        shadows << (word == ShadowWords()[int(ShadowMode::None)] ? QStringLiteral("无") : word);
    QStringList sentences;
    if (remedy.glyphFitsAt > 0) {
        sentences << SheetTexts::tr("Every glyph fits at %1 px or less (\"设置字体\")")
                         .arg(remedy.glyphFitsAt);
        if (!shadows.isEmpty())
            sentences << SheetTexts::tr("at %1 px the shadows that fit as well (\"阴影选择\"): %2")
                             .arg(remedy.glyphFitsAt)
                             .arg(listed(shadows));
    } else {
        sentences << SheetTexts::tr("No size of the glyph font keeps every glyph inside");
    }
    if (!remedy.margins.isEmpty()) {
        QStringList margins;
        for (int margin : remedy.margins) margins << QString::number(margin);
        sentences << SheetTexts::tr("at %1 px a top margin (\"上部空出\") of %2 keeps them inside")
                         .arg(remedy.pixels)
                         .arg(listed(margins));
    }
    QString text = sentences.takeFirst();
    for (const QString& sentence : sentences) text = SheetTexts::tr("%1; %2").arg(text, sentence);
    return SheetTexts::tr("%1.").arg(text);
}

}  // namespace glyphkiln
