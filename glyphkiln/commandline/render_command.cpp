#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <algorithm>
#include <optional>

#include "chartable/char_table.h"
#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/proofing/text_picture.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_picture.h"
#include "platform/error.h"
#include "platform/game_path.h"
#include "platform/whole_file.h"

namespace glyphkiln {

namespace {

// The picture's format, from its file name's suffix.
QByteArray PictureFormat(const QString& path, const QCommandLineOption& option) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(suffix)) {
        throw platform::BadOptionValue(
            option, path,
            GlyphkilnCommandLineTexts::tr("a picture file name ending in .png (or another "
                                          "suffix Qt can write: %1)")
                .arg(QString::fromLatin1(QImageWriter::supportedImageFormats().join(", "))));
    }
    return suffix;
}

// Encoded in memory and written whole, so a failure leaves no half-written picture.
void WritePicture(const QImage& image, const QString& picturePath, const QByteArray& format) {
    // The JPEG format stores each side in 16 bits and its library refuses more than this, with
    // no words of its own.
    constexpr int kMostJpegPixels = 65'500;
    if ((format == "jpg" || format == "jpeg") &&
        std::max(image.width(), image.height()) > kMostJpegPixels) {
        throw platform::Error(
            GlyphkilnCommandLineTexts::tr(
                "The picture could not be made: it is %1 by %2 pixels, and a JPEG picture is at "
                "most %3 pixels wide and high. Write it as .png, or render a shorter text")
                .arg(image.width())
                .arg(image.height())
                .arg(kMostJpegPixels));
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        throw platform::Error(GlyphkilnCommandLineTexts::tr("The picture could not be made: %1")
                                  .arg(writer.errorString()));
    platform::WriteWholeFile(picturePath,
                             std::string_view(encoded.constData(), size_t(encoded.size())));
}

void RenderSheet(const QString& sheetPath, const QString& picturePath, const QByteArray& format) {
    const SheetPicture picture =
        PictureOfSheetFile(platform::ReadWholeFile(sheetPath, kSheetFileBytes), sheetPath);
    WritePicture(picture.image, picturePath, format);
    platform::PrintResult(
        GlyphkilnCommandLineTexts::tr(
            "Wrote \"%1\"; bytes outside the palette, shown in magenta: %2.")
            .arg(platform::FullPath(picturePath), QString::number(picture.strayBytes)));
}

// The text drawn from the game folder's table and built sheets.
void RenderText(const QString& text, const QString& gameFolder, std::optional<int> spacing,
                const QString& picturePath, const QByteArray& format) {
    const QString tablePath = platform::GamePath(gameFolder, platform::kTableFile);
    chartable::CharTable table;
    table.LoadFromFile(tablePath);
    const QString sheetAPath = platform::GamePath(gameFolder, platform::kSheetAFile);
    const QString sheetBPath = platform::GamePath(gameFolder, platform::kSheetBFile);
    const QImage image =
        PictureOfText(text, table, platform::ReadWholeFile(sheetAPath, kSheetFileBytes), sheetAPath,
                      platform::ReadWholeFile(sheetBPath, kSheetFileBytes), sheetBPath,
                      spacing ? *spacing : MenuPreviewSpacing(gameFolder));
    WritePicture(image, picturePath, format);
    platform::PrintResult(GlyphkilnCommandLineTexts::tr("Wrote \"%1\" (%2 x %3 pixels).")
                              .arg(platform::FullPath(picturePath))
                              .arg(image.width())
                              .arg(image.height()));
}

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareRender(QCommandLineParser& parser) {
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    GlyphkilnCommandLineTexts::tr("The picture to write (PNG)."),
                                    GlyphkilnCommandLineTexts::tr("PICTURE.png"));
    const QCommandLineOption text(
        QStringLiteral("text"),
        GlyphkilnCommandLineTexts::tr(
            "Draws TEXT from the game folder's built sheets instead of showing a sheet file: "
            "each character's cell from \"a.bin\" or \"b.bin\", by its row of \"ffff.tbl\"."),
        GlyphkilnCommandLineTexts::tr("TEXT"));
    const QCommandLineOption spacing(
        QStringLiteral("spacing"),
        GlyphkilnCommandLineTexts::tr(
            "With --text: the menu spacing option A to E, as the window's preview spaces the "
            "cells (default: the option \"FF7.exe\" holds, else B)."),
        GlyphkilnCommandLineTexts::tr("OPTION"));
    const QCommandLineOption folder = platform::GameFolderOption();
    parser.addOptions({output, text, spacing, folder});
    parser.addPositionalArgument(
        QStringLiteral("SHEET.bin"),
        GlyphkilnCommandLineTexts::tr("The sheet file to show, such as \"a.bin\"."));
    return [=](const QCommandLineParser& parsed, platform::Prompts& /*prompts*/) -> platform::Job {
        if (!parsed.isSet(output))
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("Name the picture to write with -o PICTURE.png."));
        const QString picturePath = parsed.value(output);
        const QByteArray format = PictureFormat(picturePath, output);

        if (!parsed.isSet(text)) {
            if (parsed.positionalArguments().isEmpty())
                throw platform::UsageError(GlyphkilnCommandLineTexts::tr(
                    "Name the sheet file to show (SHEET.bin) or --text."));
            if (parsed.isSet(spacing) || parsed.isSet(folder))
                throw platform::UsageError(
                    GlyphkilnCommandLineTexts::tr("--spacing and -C go with --text only."));
            const QString sheetPath = parsed.positionalArguments().constFirst();
            return
                [sheetPath, picturePath, format] { RenderSheet(sheetPath, picturePath, format); };
        }
        if (!parsed.positionalArguments().isEmpty())
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("Give a sheet file or --text, not both."));
        const QString line = parsed.value(text);
        if (line.isEmpty())
            throw platform::BadOptionValue(text, line,
                                           GlyphkilnCommandLineTexts::tr("at least one character"));
        std::optional<int> previewSpacing;
        const int option = platform::ChoiceValue(parsed, spacing, SpacingWords(), -1);
        if (option >= 0) previewSpacing = kSpacingChoices[std::size_t(option)].previewFar;
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        return [line, gameFolder, previewSpacing, picturePath, format] {
            RenderText(line, gameFolder, previewSpacing, picturePath, format);
        };
    };
}

}  // namespace

platform::Command RenderCommand() {
    return {QStringLiteral("render"),
            GlyphkilnCommandLineTexts::tr(
                "[options] SHEET.bin -o PICTURE.png | --text TEXT [-C DIR] [--spacing A-E] "
                "-o PICTURE.png"),
            GlyphkilnCommandLineTexts::tr(
                "Shows a sheet file as the game will show it: palette index 0 in the blue "
                "background colour, 1 black, 5 dark grey, 6 light grey and 3 white. Any "
                "other byte shows in magenta, and their count is printed. With --text, draws a "
                "line of text from the built sheets as the game will show it."),
            DeclareRender,
            0,
            1};
}

}  // namespace glyphkiln
