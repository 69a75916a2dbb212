// Paints the picture of glyphkiln's About box: a kiln firing glyph cells under a night sky.
// Usage: about_picture <output.jpg>. The result is committed as the window's resource; run this
// again only to change the picture.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <array>
#include <cstdio>

namespace {

// The sky, ground and title follow these two sizes, but the kiln, glow and sparks use fixed
// coordinates and would need moving by hand.
constexpr int kWidth = 460;
constexpr int kHeight = 620;
constexpr int kJpegQuality = 90;

// A glyph cell rising from the kiln: where, how large, which character, how hot.
struct Spark {
    int x;
    int y;
    int size;
    // Must end in a zero unit, because QString::fromUtf16 is called without a length.
    const char16_t* glyph;
    // From 0 to 255, applied alike to the cell, the shadow and the glyph.
    int alpha;
};

// Size and opacity run roughly together, from 64 pixels at 255 down to 16 pixels at 110. Keep the
// count in step with the rows: too few would leave a zeroed spark with a null glyph.
constexpr std::array<Spark, 11> kSparks{{
    {196, 300, 64, u"字", 255},
    {112, 236, 44, u"形", 230},
    {290, 214, 48, u"光", 230},
    {60, 150, 30, u"火", 190},
    {372, 138, 34, u"墨", 190},
    {168, 166, 28, u"文", 200},
    {262, 118, 24, u"画", 170},
    {40, 300, 22, u"书", 150},
    {396, 300, 24, u"印", 160},
    {232, 176, 18, u"刻", 130},
    {354, 232, 16, u"版", 110},
}};

// Fills the whole picture with opaque colour, so it must run first; it also gives the image's
// uninitialised pixels their first value.
void PaintSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, QColor(12, 16, 58));
    sky.setColorAt(0.55, QColor(58, 28, 92));
    sky.setColorAt(0.8, QColor(170, 62, 40));
    sky.setColorAt(1.0, QColor(226, 120, 38));
    p.fillRect(0, 0, kWidth, kHeight, sky);
    p.setPen(Qt::NoPen);
    // The remainders spread the stars without a random generator, so reruns place them alike: i =
    // 0 gives (37, 11) with alpha 60, i = 1 gives (186, 94) with alpha 97. Heights stay below 260,
    // clear of the kiln.
    for (int i = 0; i < 60; ++i) {  // a fixed scatter of stars
        const int x = (i * 149 + 37) % kWidth;
        const int y = (i * 83 + 11) % 260;
        p.setBrush(QColor(255, 255, 230, 60 + (i * 37) % 150));
        p.drawEllipse(QPointF(x, y), 1.2, 1.2);
    }
}

void PaintKiln(QPainter& p) {
    QPainterPath dome;
    dome.moveTo(70, 560);
    // The curve does not reach its control points: its top is at (560 + 3*380 + 3*380 + 560) / 8 =
    // 425, close to where the brick gradient starts.
    dome.cubicTo(70, 380, 390, 380, 390, 560);
    dome.closeSubpath();
    QLinearGradient brick(0, 420, 0, 560);
    brick.setColorAt(0.0, QColor(150, 72, 44));
    brick.setColorAt(1.0, QColor(86, 36, 24));
    p.setPen(QPen(QColor(52, 20, 14), 3));
    p.setBrush(brick);
    p.drawPath(dome);
    p.setPen(QPen(QColor(60, 24, 16, 150), 2));
    // Five courses, at 470, 488, 506, 524 and 542. The mouth, whose top is near 492, is painted
    // afterwards and covers the middle of the lower three.
    for (int y = 470; y < 560; y += 18) p.drawLine(96, y, 364, y);

    QPainterPath mouth;
    mouth.moveTo(170, 560);
    mouth.cubicTo(170, 470, 290, 470, 290, 560);
    mouth.closeSubpath();
    QRadialGradient fire(230, 540, 90);
    fire.setColorAt(0.0, QColor(255, 250, 200));
    fire.setColorAt(0.45, QColor(255, 176, 40));
    fire.setColorAt(1.0, QColor(200, 40, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(fire);
    p.drawPath(mouth);

    // The ground goes on last and hides the lower half of the dome's outline, which straddles y =
    // 560.
    p.setBrush(QColor(40, 22, 18));
    p.drawRect(0, 560, kWidth, kHeight - 560);
}

void PaintSparks(QPainter& p) {
    // The gradient reaches zero alpha at the ellipse's own radius, so the glow fades out with no
    // visible rim.
    QRadialGradient glow(230, 420, 260);
    glow.setColorAt(0.0, QColor(255, 190, 80, 120));
    glow.setColorAt(1.0, QColor(255, 190, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(230, 420), 260, 260);

    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // The second family serves where the first is not installed; both cover Chinese.
    font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    for (const Spark& s : kSparks) {
        const QRect cell(s.x, s.y, s.size, s.size);
        // Needed on each pass, or the text pen of the previous spark would outline this cell.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 255, s.alpha));
        p.drawRect(cell);
        // Leaves a margin inside the cell; whole-number division gives 56 for a cell of 64 and 19
        // for one of 22.
        font.setPixelSize(s.size * 7 / 8);
        p.setFont(font);
        // The glyph with its shadow, as the sheets draw it.
        const int shadow = std::max(1, s.size / 16);
        // The shadow goes first so that the white glyph lies over it; its offset is 4 pixels for a
        // cell of 64 and 1 for a cell of 18.
        p.setPen(QColor(0, 0, 0, s.alpha));
        p.drawText(cell.translated(shadow, shadow), Qt::AlignCenter, QString::fromUtf16(s.glyph));
        p.setPen(QColor(255, 255, 255, s.alpha));
        p.drawText(cell, Qt::AlignCenter, QString::fromUtf16(s.glyph));
    }
}

void PaintTitle(QPainter& p) {
    QFont title(QStringLiteral("DejaVu Serif"));
    title.setPixelSize(58);
    title.setBold(true);
    p.setFont(title);
    const QRect band(0, 18, kWidth, 72);
    p.setPen(QColor(0, 0, 0, 200));
    p.drawText(band.translated(3, 3), Qt::AlignCenter, QStringLiteral("Glyphkiln"));
    p.setPen(QColor(255, 236, 196));
    p.drawText(band, Qt::AlignCenter, QStringLiteral("Glyphkiln"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(17);
    p.setFont(subtitle);
    p.setPen(QColor(210, 214, 255));
    p.drawText(QRect(0, 88, kWidth, 26), Qt::AlignCenter,
               QStringLiteral("font sheets, fired to order"));
}

}  // namespace

int main(int argc, char** argv) {
    // Lets the tool run without a display. It must be set before the application object, which
    // reads it on construction; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is built, because Qt removes the options it recognises from
    // argc and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: about_picture <output.jpg>\n");
        return 2;
    }
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the picture is saved.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        PaintSky(p);
        // Painted before the kiln, so the dome covers the lower part of the glow and the sparks
        // seem to rise from behind it.
        PaintSparks(p);
        PaintKiln(p);
        PaintTitle(p);
    }
    // The format is named outright, so the output is JPEG whatever the file's extension. A failed
    // write exits with 1, wrong usage with 2.
    if (!picture.save(QString::fromLocal8Bit(argv[1]), "JPG", kJpegQuality)) {
        std::fprintf(stderr, "about_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
