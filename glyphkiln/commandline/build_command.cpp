#include <QCoreApplication>
#include <QElapsedTimer>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/sheets/cached_text_painter.h"
#include "glyphkiln/sheets/fonts.h"
#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

namespace {

using platform::UsageError;

// The shadow modes and the 晄/瞭 variants, in their enums' order.
const QStringList kShadowWords{QStringLiteral("none"), QStringLiteral("A"), QStringLiteral("B"),
                               QStringLiteral("C"),    QStringLiteral("D"), QStringLiteral("E"),
                               QStringLiteral("F")};
const QStringList kVariantWords{QStringLiteral("youyuan"), QStringLiteral("simple"),
                                QStringLiteral("full")};

// The window's font chooser offers nothing near as large; ten cells high is surely a mistake.
constexpr int kMaxPixelHeight = 240;
constexpr int kMaxTopMargin = 4;

struct FontOptions {
    QCommandLineOption family;
    QCommandLineOption size;
};

// A font named on the command line must be installed: a silent stand-in would build sheets the
// user never asked for.
QFont FontFrom(const QCommandLineParser& parser, const FontOptions& options,
               const QFont& fallback) {
    QString face = fallback.family();
    if (parser.isSet(options.family)) {
        const QString wanted = parser.value(options.family);
        face = InstalledFamily(wanted);
        if (face.isEmpty()) {
            throw UsageError(QCoreApplication::translate(
                                 "glyphkiln::BuildCommand",
                                 "--%1 \"%2\": no font family of that name is installed.")
                                 .arg(options.family.names().constLast(), wanted));
        }
    }
    const int pixels =
        platform::IntegerValue(parser, options.size, 1, kMaxPixelHeight, fallback.pixelSize());
    return GlyphFont(face, pixels);
}

QString Summary(const SheetBuildReport& report, qint64 milliseconds) {
    return QCoreApplication::translate(
               "glyphkiln::BuildCommand",
               "Codes drawn: %1, keys missing: %2, not in the font: %3; wrote \"%4\" and \"%5\" "
               "in %6 s.")
        .arg(QString::number(report.codesDrawn), QString::number(report.keysMissing),
             QString::number(report.missingGlyphs.size()), report.filesWritten.value(0),
             report.filesWritten.value(1), QString::number(double(milliseconds) / 1000.0, 'f', 2));
}

platform::Job PrepareBuild(const platform::CommandArguments& arguments,
                           platform::Prompts& prompts) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const FontOptions glyph{
        {QStringLiteral("font"),
         QCoreApplication::translate(
             "glyphkiln::BuildCommand",
             "The glyph font's family (default: the window's start-up font, \"幼圆\" or the "
             "installed face standing in for it)."),
         QCoreApplication::translate("glyphkiln::BuildCommand", "FAMILY")},
        {QStringLiteral("size"),
         QCoreApplication::translate(
             "glyphkiln::BuildCommand",
             "The glyph font's character height in pixels, 1 to %1 (default %2).")
             .arg(kMaxPixelHeight)
             .arg(kDefaultGlyphPixels),
         QCoreApplication::translate("glyphkiln::BuildCommand", "PX")}};
    const FontOptions punctuation{
        {QStringLiteral("punctuation-font"),
         QCoreApplication::translate(
             "glyphkiln::BuildCommand",
             "The family of the punctuation font (default: the glyph font's)."),
         QCoreApplication::translate("glyphkiln::BuildCommand", "FAMILY")},
        {QStringLiteral("punctuation-size"),
         QCoreApplication::translate(
             "glyphkiln::BuildCommand",
             "The punctuation font's character height in pixels (default: the glyph "
             "font's)."),
         QCoreApplication::translate("glyphkiln::BuildCommand", "PX")}};
    const QCommandLineOption shadow(
        QStringLiteral("shadow"),
        QCoreApplication::translate(
            "glyphkiln::BuildCommand",
            "The shadow of \"阴影选择\": none, A, B, C, D, E or F (default %1).")
            .arg(kShadowWords[int(kStartShadowMode)]),
        QCoreApplication::translate("glyphkiln::BuildCommand", "MODE"));
    const QCommandLineOption margin(
        QStringLiteral("margin"),
        QCoreApplication::translate(
            "glyphkiln::BuildCommand",
            "The top margin of \"上部空出\" in pixels, 0 to %1 (default %2).")
            .arg(kMaxTopMargin)
            .arg(kStartTopMargin),
        QCoreApplication::translate("glyphkiln::BuildCommand", "PX"));
    const QCommandLineOption variant(
        QStringLiteral("variant"),
        QCoreApplication::translate(
            "glyphkiln::BuildCommand",
            "How 晄 and 瞭 are drawn: youyuan (晄 | 瞭 in 幼圆), simple (晃 | 了 in the glyph "
            "font) or full (晄 | 瞭 in the glyph font); default %1.")
            .arg(kVariantWords[int(kStartVariant)]),
        QCoreApplication::translate("glyphkiln::BuildCommand", "CHOICE"));

    QCommandLineParser parser;
    parser.addOptions({folder, glyph.family, glyph.size, punctuation.family, punctuation.size,
                       shadow, margin, variant});
    if (!arguments.Parse(parser)) return {};

    GlyphStyle style;
    style.youYuanFace = ResolveYouYuanFace();
    style.glyphFont = FontFrom(parser, glyph, DefaultGlyphFont(style.youYuanFace));
    style.punctuationFont = FontFrom(parser, punctuation, style.glyphFont);
    style.shadowMode =
        ShadowMode(platform::ChoiceValue(parser, shadow, kShadowWords, int(style.shadowMode)));
    style.topMargin = platform::IntegerValue(parser, margin, 0, kMaxTopMargin, style.topMargin);
    style.variant =
        Variant(platform::ChoiceValue(parser, variant, kVariantWords, int(style.variant)));
    const QString gameFolder = platform::GameFolderFrom(parser, folder);

    return [style, gameFolder, &prompts] {
        QElapsedTimer timer;
        timer.start();
        Sheets sheets;
        SheetBuildState state;
        CachedTextPainter painter;
        const SheetBuildReport report =
            BuildSheets(sheets, state, style, painter, gameFolder, prompts);
        platform::PrintResult(Summary(report, timer.elapsed()));
    };
}

}  // namespace

platform::Command BuildCommand() {
    return {QStringLiteral("build"),
            QCoreApplication::translate("glyphkiln::BuildCommand", "[options]"),
            QCoreApplication::translate(
                "glyphkiln::BuildCommand",
                "Draws every code of the game folder's \"ffff.tbl\" into the two glyph "
                "sheets and writes them as \"a.bin\" and \"b.bin\", as \"写全部字\" does."),
            PrepareBuild};
}

}  // namespace glyphkiln
