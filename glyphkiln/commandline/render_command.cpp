#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>

#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_picture.h"
#include "platform/error.h"
#include "platform/whole_file.h"

namespace glyphkiln {

namespace {

// The picture's format, from its file name's suffix.
QByteArray PictureFormat(const QString& path, const QCommandLineOption& option) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(suffix)) {
        throw platform::BadOptionValue(
            option, path,
            QCoreApplication::translate("glyphkiln::RenderCommand",
                                        "a picture file name ending in .png (or another "
                                        "suffix Qt can write: %1)")
                .arg(QString::fromLatin1(QImageWriter::supportedImageFormats().join(", "))));
    }
    return suffix;
}

void RenderSheet(const QString& sheetPath, const QString& picturePath, const QByteArray& format) {
    const SheetPicture picture =
        PictureOfSheetFile(platform::ReadWholeFile(sheetPath, kSheetFileBytes), sheetPath);
    // Encoded in memory and written whole, so a failure leaves no half-written picture.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture.image))
        throw platform::Error(QCoreApplication::translate("glyphkiln::RenderCommand",
                                                          "The picture could not be made: %1")
                                  .arg(writer.errorString()));
    platform::WriteWholeFile(picturePath,
                             std::string_view(encoded.constData(), size_t(encoded.size())));
    platform::PrintResult(
        QCoreApplication::translate(
            "glyphkiln::RenderCommand",
            "Wrote \"%1\"; bytes outside the palette, shown in magenta: %2.")
            .arg(platform::FullPath(picturePath), QString::number(picture.strayBytes)));
}

platform::Job PrepareRender(const platform::CommandArguments& arguments,
                            platform::Prompts& /*prompts*/) {
    const QCommandLineOption output(
        {QStringLiteral("o"), QStringLiteral("output")},
        QCoreApplication::translate("glyphkiln::RenderCommand", "The picture to write (PNG)."),
        QCoreApplication::translate("glyphkiln::RenderCommand", "PICTURE.png"));
    QCommandLineParser parser;
    parser.addOption(output);
    parser.addPositionalArgument(
        QStringLiteral("SHEET.bin"),
        QCoreApplication::translate("glyphkiln::RenderCommand",
                                    "The sheet file to show, such as \"a.bin\"."));
    if (!arguments.Parse(parser, 1, 1)) return {};
    if (!parser.isSet(output))
        throw platform::UsageError(QCoreApplication::translate(
            "glyphkiln::RenderCommand", "Name the picture to write with -o PICTURE.png."));

    const QString sheetPath = parser.positionalArguments().constFirst();
    const QString picturePath = parser.value(output);
    const QByteArray format = PictureFormat(picturePath, output);
    return [sheetPath, picturePath, format] { RenderSheet(sheetPath, picturePath, format); };
}

}  // namespace

platform::Command RenderCommand() {
    return {QStringLiteral("render"),
            QCoreApplication::translate("glyphkiln::RenderCommand",
                                        "[options] SHEET.bin -o PICTURE.png"),
            QCoreApplication::translate(
                "glyphkiln::RenderCommand",
                "Shows a sheet file as the game will show it: palette index 0 in the blue "
                "background colour, 1 black, 5 dark grey, 6 light grey and 3 white. Any "
                "other byte shows in magenta, and their count is printed."),
            PrepareRender};
}

}  // namespace glyphkiln
