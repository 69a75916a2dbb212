#include <QCoreApplication>
#include <QElapsedTimer>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/commandline/font_options.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/sheet_builder.h"
#include "glyphkiln/sheets/sheets.h"

namespace glyphkiln {

namespace {

QString Summary(const SheetBuildReport& report, const QString& source, qint64 milliseconds) {
    return GlyphkilnCommandLineTexts::tr(
               "Codes drawn: %1, keys missing: %2, not in the font: %3; wrote \"%4\" and \"%5\" "
               "in %6 s, with %7.")
        .arg(QString::number(report.codesDrawn), QString::number(report.keysMissing),
             QString::number(report.missingGlyphs.size()), report.filesWritten.value(0),
             report.filesWritten.value(1), QString::number(double(milliseconds) / 1000.0, 'f', 2),
             source);
}

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareBuild(QCommandLineParser& parser) {
    const QCommandLineOption folder = platform::GameFolderOption();
    const FontOptions fonts;
    const QCommandLineOption shadow(
        QStringLiteral("shadow"),
        GlyphkilnCommandLineTexts::tr(
            "The shadow of \"阴影选择\": none, A, B, C, D, E or F (default: the settings "
            "file's, else %1).")
            .arg(ShadowWords()[int(kStartShadowMode)]),
        GlyphkilnCommandLineTexts::tr("MODE"));
    const QCommandLineOption margin(
        QStringLiteral("margin"),
        GlyphkilnCommandLineTexts::tr(
            "The top margin of \"上部空出\" in pixels, 0 to %1 (default: the settings file's, "
            "else %2).")
            .arg(kMaxTopMargin)
            .arg(kStartTopMargin),
        GlyphkilnCommandLineTexts::tr("PX"));
    parser.addOption(folder);
    fonts.AddTo(parser);
    parser.addOptions({shadow, margin});
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        StyleChoices choices = fonts.ChoicesFrom(parsed);
        if (parsed.isSet(shadow))
            choices.shadowMode =
                ShadowMode(platform::ChoiceValue(parsed, shadow, ShadowWords(), 0));
        if (parsed.isSet(margin))
            choices.topMargin = platform::IntegerValue(parsed, margin, 0, kMaxTopMargin, 0);
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);

        return [choices, gameFolder, &prompts] {
            QElapsedTimer timer;
            timer.start();
            QString source;
            const GlyphStyle style = choices.StyleFor(gameFolder, source);
            SheetBuilder builder;
            const SheetBuildReport report = builder.BuildSheets(style, gameFolder, prompts);
            platform::PrintResult(Summary(report, source, timer.elapsed()));
        };
    };
}

}  // namespace

platform::Command BuildCommand() {
    return {QStringLiteral("build"), GlyphkilnCommandLineTexts::tr("[options]"),
            GlyphkilnCommandLineTexts::tr(
                "Draws every code of the game folder's \"ffff.tbl\" into the two glyph "
                "sheets and writes them as \"a.bin\" and \"b.bin\", as \"写全部字\" does."),
            DeclareBuild};
}

}  // namespace glyphkiln
