/*
 * Implements the render command, which writes a picture of a sheet file, of a line of text or of
 * the names in a save. RenderCommand names DeclareRender, whose reader checks how the options
 * combine and returns a job for one of RenderSheet, RenderText and RenderSave. Where a game folder
 * is used, the job calls RecoverGameFolder before it draws, so that the table and sheets read
 * afterwards belong together. The three paths meet again in WritePicture, and the line reporting
 * the written picture is printed only after that has returned.
 */
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "chartable/char_table.h"
#include "gamefolder/game_path.h"
#include "glyphkiln/commandline/command_line.h"
#include "glyphkiln/commandline/command_line_texts.h"
#include "glyphkiln/commandline/font_options.h"
#include "glyphkiln/gamefiles/spacing_patch.h"
#include "glyphkiln/proofing/cell_marks.h"
#include "glyphkiln/proofing/save_picture.h"
#include "glyphkiln/proofing/table_check.h"
#include "glyphkiln/proofing/text_picture.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_picture.h"
#include "glyphkiln/sheets/sheet_record.h"
#include "platform/error.h"
#include "platform/full_path.h"
#include "platform/session/folder_session.h"
#include "platform/session/whole_file.h"
#include "rosterpen/saveslot/save_layout.h"
#include "rosterpen/saveslot/slot_checksum.h"

namespace glyphkiln {

namespace {

// The picture's format, from its file name's suffix.
QByteArray PictureFormat(const QString& path, const QCommandLineOption& option) {
    // Only what follows the last dot counts, in lower case: "page.v2.PNG" gives "png". A name
    // without a suffix gives an empty one, which is not among the formats and so is refused. The
    // result is later passed to QImageWriter as the format, so the name and the content agree.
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

// Enough of a file's start to tell a picture's format.
constexpr std::int64_t kPictureHeadBytes = 64;

// Encoded in memory and written whole, so a failure leaves no half-written picture.
void WritePicture(const QImage& image, const QString& picturePath, const QByteArray& format) {
    // The JPEG format stores each side in 16 bits and its library refuses more than this, with
    // no words of its own.
    constexpr int kMostJpegPixels = 65'500;
    // Checked before any encoding, so the user gets a reason and a way out. The longer side
    // decides: 70000 by 20 pixels is refused as .jpg, while the same image goes on as .png.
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
    // The buffer writes into this array, and the content handed to the session below is only a
    // view of it, so the array has to live until Replace has returned.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        throw platform::Error(GlyphkilnCommandLineTexts::tr("The picture could not be made: %1")
                                  .arg(writer.errorString()));
    // The picture's folder is only written into: neither locked nor recovered. A link there is
    // written through only to a picture.
    platform::FolderSession session;
    const QFileInfo picture(picturePath);
    platform::FileKind kind;
    kind.what = GlyphkilnCommandLineTexts::tr("a picture");
    kind.headBytes = kPictureHeadBytes;
    kind.accepts = [](std::int64_t, std::string_view head) {
        QByteArray bytes(head.data(), qsizetype(head.size()));
        QBuffer buffer(&bytes);
        return !QImageReader::imageFormat(&buffer).isEmpty();
    };
    // The folder is opened and the picture's place in it named before the session begins; Replace
    // then refers to the file by that place. The kind goes along here because it describes what an
    // existing file there may be.
    const platform::PlaceId place = session.Output(
        session.Open(picture.path(), platform::FolderUse::Picture), picture.fileName(), kind);
    session.Begin(nullptr);
    const platform::NewContent content{
        place, std::string_view(encoded.constData(), size_t(encoded.size()))};
    // A span over the one NewContent, as Replace takes a list of files and there is a single
    // picture to write.
    session.Replace(std::span(&content, 1));
}

// What a stopped job left in the game folder is finished first, so the picture shows files that
// agree; the save's folder is only read.
void RecoverGameFolder(const QString& gameFolder, platform::Prompts& prompts) {
    // The session is local, so it has ended by the time this returns and the drawing code reads
    // the folder. Nothing is replaced through it: beginning it with the prompts is the whole
    // purpose, unlike in WritePicture, which begins with a null pointer.
    platform::FolderSession session;
    gamefolder::OpenGameFolder(session, gameFolder);
    session.Begin(prompts);
}

// For the text and save pictures; RenderSheet prints its own line, which carries the count of
// stray bytes instead of the size.
void PrintPictureWritten(const QImage& image, const QString& picturePath) {
    platform::PrintResult(GlyphkilnCommandLineTexts::tr("Wrote \"%1\" (%2 x %3 pixels).")
                              .arg(platform::FullPath(picturePath))
                              .arg(image.width())
                              .arg(image.height()));
}

// Says so when the sheets may not show what the table holds; the picture is drawn all the same.
void WarnIfStale(const QString& gameFolder) { WarnOrRefuseStaleSheets(gameFolder, false, {}); }

// Sheets to draw from: a folder no build has written them in yet is told how to get them, and
// sheets that may not show what the table holds are said so (and with --strict refused).
void RequireBuiltSheets(const QString& gameFolder, bool strict) {
    // One missing sheet is enough to stop, since text and names may need cells from either.
    // Existence is tested before staleness, so a folder without sheets gets the advice to build
    // and not a warning about outdated ones.
    for (const char* sheet : {gamefolder::kSheetAFile, gamefolder::kSheetBFile}) {
        if (!QFileInfo::exists(gamefolder::GamePath(gameFolder, sheet))) {
            throw platform::Error(
                GlyphkilnCommandLineTexts::tr(
                    "\"%1\" holds no built sheets yet (\"a.bin\" and \"b.bin\"): run \"glyphkiln "
                    "build\" (\"写全部字\") in the game folder first")
                    .arg(platform::FullPath(gameFolder)));
        }
    }
    // The last text is the wording for a refusal, so it matters only when `strict` is set;
    // RenderText and RenderSave call this first, while no picture has been written.
    WarnOrRefuseStaleSheets(gameFolder, strict,
                            GlyphkilnCommandLineTexts::tr("No picture was written (--strict)"));
}

// Which sheet of a game folder a sheet file is, by its name; none for another name.
std::optional<char> SheetOfFile(const QString& sheetPath) {
    // The folder part is dropped and letter case ignored, so "old/A.BIN" is sheet A, whatever the
    // file holds. A renamed copy such as "a2.bin" is neither sheet, and the reader then refuses
    // --findings for it.
    const QString name = QFileInfo(sheetPath).fileName();
    if (name.compare(QLatin1String(gamefolder::kSheetAFile), Qt::CaseInsensitive) == 0) return 'A';
    if (name.compare(QLatin1String(gamefolder::kSheetBFile), Qt::CaseInsensitive) == 0) return 'B';
    return std::nullopt;
}

// What --findings adds to a sheet's picture: the game folder whose table and settings are checked.
struct FindingsAsked {
    // Need not be the folder the sheet file lies in: with -C the marks come from the folder named
    // there.
    QString gameFolder;
    // 'A' or 'B', as SheetOfFile gives it; it tells PictureWithMarks which sheet's marks to draw.
    char sheet;
};

// With findings the game folder is checked and its marks are drawn over the sheet; without them
// the sheet is only enlarged. In both cases the stray byte count is taken from the sheet file as
// read, before zoom or marks.
void RenderSheet(const QString& sheetPath, const QString& picturePath, const QByteArray& format,
                 int zoom, const std::optional<FindingsAsked>& findings) {
    const SheetPicture picture =
        PictureOfSheetFile(platform::ReadWholeFile(sheetPath, kSheetFileBytes), sheetPath);
    if (!findings) {
        WritePicture(ZoomedPicture(picture.image, zoom), picturePath, format);
    } else {
        WarnIfStale(findings->gameFolder);
        QString source;
        // A StyleChoices with nothing set makes StyleFor use the settings file, or the start-up
        // settings where there is none; render has no font options of its own. The same call fills
        // `source`, which ends the line of counts below.
        const FolderCheck check = CheckGameFolder(
            findings->gameFolder, StyleChoices{}.StyleFor(findings->gameFolder, source));
        WritePicture(PictureWithMarks(picture.image, findings->sheet, MarksOfCheck(check), zoom),
                     picturePath, format);
        // Printed after the picture is written, so a failed write leaves no counts on the output
        // that speak of a picture nobody got.
        platform::PrintResult(
            FindingCounts(check.findings, platform::FullPath(gamefolder::GamePath(
                                              findings->gameFolder, gamefolder::kTableFile))) +
            GlyphkilnCommandLineTexts::tr(", with %1.").arg(source));
    }
    platform::PrintResult(
        GlyphkilnCommandLineTexts::tr(
            "Wrote \"%1\"; bytes outside the palette, shown in magenta: %2.")
            .arg(platform::FullPath(picturePath), QString::number(picture.strayBytes)));
}

// The text drawn from the game folder's table and built sheets.
void RenderText(const QString& text, const QString& gameFolder, std::optional<int> spacing,
                const QString& picturePath, const QByteArray& format, bool strict) {
    // Has to come before the files are read: it turns a missing sheet into advice to build.
    RequireBuiltSheets(gameFolder, strict);
    const QString tablePath = gamefolder::GamePath(gameFolder, gamefolder::kTableFile);
    chartable::CharTable table;
    // The error is not caught here, unlike in RenderSave: text can be turned into cells only
    // through the table's rows, so without a table there is nothing to draw.
    table.LoadFromFile(tablePath);
    const QString sheetAPath = gamefolder::GamePath(gameFolder, gamefolder::kSheetAFile);
    const QString sheetBPath = gamefolder::GamePath(gameFolder, gamefolder::kSheetBFile);
    // A spacing given on the command line wins; MenuPreviewSpacing is asked about the game folder
    // only when the optional is empty. The paths go along with the bytes of each sheet.
    const QImage image =
        PictureOfText(text, table, platform::ReadWholeFile(sheetAPath, kSheetFileBytes), sheetAPath,
                      platform::ReadWholeFile(sheetBPath, kSheetFileBytes), sheetBPath,
                      spacing ? *spacing : MenuPreviewSpacing(gameFolder));
    WritePicture(image, picturePath, format);
    PrintPictureWritten(image, picturePath);
}

// The pictures of the game folder's built sheets.
std::pair<QImage, QImage> BuiltSheets(const QString& gameFolder) {
    // Only the images are kept: the counts of stray bytes that PictureOfSheetFile also returns are
    // dropped, so RenderSave does not report them.
    const QString sheetAPath = gamefolder::GamePath(gameFolder, gamefolder::kSheetAFile);
    const QString sheetBPath = gamefolder::GamePath(gameFolder, gamefolder::kSheetBFile);
    return {
        PictureOfSheetFile(platform::ReadWholeFile(sheetAPath, kSheetFileBytes), sheetAPath).image,
        PictureOfSheetFile(platform::ReadWholeFile(sheetBPath, kSheetFileBytes), sheetBPath).image};
}

// The slotNumbers to draw: the one asked for, which the file must hold whole, or every slot holding
// a saved game. A slot whose checksum does not match is drawn all the same, and said so.
std::vector<int> SlotsToDraw(const std::string& saveData, const QString& savePath,
                             std::optional<int> slot) {
    std::vector<int> slotNumbers;
    if (slot) {
        // The file must reach the end of the slot asked for, not of the last slot: a file of
        // exactly SlotEnd(n) bytes passes for slot n. This precedes the checksum test, so a short
        // file is an error while a wrong checksum is only a message.
        if (saveData.size() < rosterpen::SlotEnd(*slot)) {
            throw platform::Error(GlyphkilnCommandLineTexts::tr(
                                      "\"%1\" holds %2 bytes, too few for slot %3 of a game save")
                                      .arg(platform::FullPath(savePath))
                                      .arg(saveData.size())
                                      .arg(*slot));
        }
        if (!rosterpen::SlotChecksumMatches(saveData, *slot)) {
            platform::PrintError(
                GlyphkilnCommandLineTexts::tr("Slot %1 holds no saved game (its checksum does not "
                                              "match); its name fields are drawn as they stand.")
                    .arg(*slot));
        }
        slotNumbers.push_back(*slot);
        return slotNumbers;
    }
    // Slot numbers start at 1, and the list comes out in rising order. Slots that do not match are
    // passed over silently here, unlike a slot asked for by number.
    for (int each = 1; each <= rosterpen::kSlotCount; ++each)
        if (rosterpen::SlotChecksumMatches(saveData, each)) slotNumbers.push_back(each);
    // Reached only when no slot was named; a named slot has already returned with one entry or
    // thrown.
    if (slotNumbers.empty()) {
        throw platform::Error(GlyphkilnCommandLineTexts::tr("No slot of \"%1\" holds a saved game")
                                  .arg(platform::FullPath(savePath)));
    }
    return slotNumbers;
}

// The names of a save's slotNumbers drawn from the game folder's built sheets.
void RenderSave(const QString& savePath, std::optional<int> slot, const QString& gameFolder,
                std::optional<int> spacing, const QString& picturePath, const QByteArray& format,
                bool strict) {
    // Checked before the save is opened, so missing sheets are reported first even when the save
    // cannot be read either.
    RequireBuiltSheets(gameFolder, strict);
    const std::string saveData =
        platform::ReadWholeFile(savePath, std::int64_t(rosterpen::kSaveFileBytes));
    const std::vector<int> slotNumbers = SlotsToDraw(saveData, savePath, slot);
    // The sheets are loaded once and shared by the blocks of the slots drawn.
    const auto [sheetA, sheetB] = BuiltSheets(gameFolder);
    // Without a table the names are still drawn; only the check against its rows is lost. Not
    // with --strict: nothing then says the sheets show the table.
    std::optional<chartable::CharTable> table;
    // The table is created before it is loaded, so after a failed load the optional still holds an
    // object; the reset in the handler empties it again, and the null pointer then passed to
    // PictureOfSaveNames stands for "no table to check against".
    try {
        table.emplace();
        table->LoadFromFile(gamefolder::GamePath(gameFolder, gamefolder::kTableFile));
    } catch (const platform::Error& error) {
        // Thrown from inside the handler, so a strict run ends here with the table's own error
        // quoted, before a picture is made.
        if (strict) {
            throw platform::Error(
                GlyphkilnCommandLineTexts::tr("The codes cannot be checked against the table (%1); "
                                              "no picture was written (--strict)")
                    .arg(error.Text()));
        }
        table.reset();
        platform::PrintError(
            GlyphkilnCommandLineTexts::tr("The codes are not checked against the table: %1")
                .arg(error.Text()));
    }
    // The third argument is true when no slot was named, which is the --all case where each block
    // stands under its slot's number. Even a single saved game found by --all is drawn that way,
    // while --slot or the default slot passes false.
    const SaveNamesPicture picture =
        PictureOfSaveNames(saveData, slotNumbers, !slot, table ? &*table : nullptr, sheetA, sheetB,
                           spacing ? *spacing : MenuPreviewSpacing(gameFolder));
    // The notes go to standard error before the picture is written, so they are still seen if
    // writing it fails.
    for (const QString& note : picture.notes) platform::PrintError(note);
    WritePicture(picture.image, picturePath, format);
    PrintPictureWritten(picture.image, picturePath);
}

// Declares the options and gives what reads them.
platform::ArgumentReader DeclareRender(QCommandLineParser& parser) {
    // Declares two names for one option, so -o and --output are the same to the tests below.
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    GlyphkilnCommandLineTexts::tr("The picture to write (PNG)."),
                                    GlyphkilnCommandLineTexts::tr("PICTURE.png"));
    const QCommandLineOption text(
        QStringLiteral("text"),
        GlyphkilnCommandLineTexts::tr(
            "Draws TEXT from the game folder's built sheets instead of showing a sheet file: "
            "each character's cell from \"a.bin\" or \"b.bin\", by the first row of "
            "\"ffff.tbl\" that holds it."),
        GlyphkilnCommandLineTexts::tr("TEXT"));
    const QCommandLineOption save(
        QStringLiteral("save"),
        GlyphkilnCommandLineTexts::tr(
            "Draws the nine names of a slot of the save file SAVE (named from the current "
            "folder) from the game folder's built sheets, one name a line beside its "
            "character's label: each code exactly as the name field holds it, in its cell "
            "from \"a.bin\" or \"b.bin\". This is how the game's menus will show the names. "
            "Codes the sheets have no cell for, and codes no row of \"ffff.tbl\" holds, are "
            "named on standard error."),
        GlyphkilnCommandLineTexts::tr("SAVE"));
    const QCommandLineOption slot(
        QStringLiteral("slot"),
        GlyphkilnCommandLineTexts::tr("With --save: the slot to draw, %1 to %2 (default %1).")
            .arg(1)
            .arg(rosterpen::kSlotCount),
        GlyphkilnCommandLineTexts::tr("N"));
    const QCommandLineOption all(
        QStringLiteral("all"),
        GlyphkilnCommandLineTexts::tr("With --save: every slot that holds a saved game, one block "
                                      "per slot under its number."));
    const QCommandLineOption spacing(
        QStringLiteral("spacing"),
        GlyphkilnCommandLineTexts::tr(
            "With --text or --save: the menu spacing option A to E, as the window's preview "
            "spaces the cells (default: the option \"FF7.exe\" holds, else B)."),
        GlyphkilnCommandLineTexts::tr("OPTION"));
    const QCommandLineOption findings(
        QStringLiteral("findings"),
        GlyphkilnCommandLineTexts::tr(
            "With SHEET.bin (\"a.bin\" or \"b.bin\"): frames each cell that check finds "
            "something on, for the game folder's settings, in the colour of the finding's kind "
            "as the view shows it, and prints check's counts. The game folder is the sheet "
            "file's, or the one -C names."));
    const QCommandLineOption zoom(
        QStringLiteral("zoom"),
        GlyphkilnCommandLineTexts::tr(
            "With SHEET.bin: each sheet pixel as a square of N x N pixels, %1 to %2 (default %1).")
            .arg(kMinZoom)
            .arg(kMaxZoom),
        GlyphkilnCommandLineTexts::tr("N"));
    const QCommandLineOption strict(
        QStringLiteral("strict"),
        GlyphkilnCommandLineTexts::tr(
            "With --text or --save: refuse sheets that may not show what \"ffff.tbl\" holds (the "
            "table changed since the last build, or the sheets are not the ones it wrote), with "
            "exit status 1 and no picture, as install-font --strict does. Without it such sheets "
            "are drawn all the same, with a warning."));
    const QCommandLineOption folder = platform::GameFolderOption();
    parser.addOptions({output, text, save, slot, all, spacing, findings, zoom, strict, folder});
    parser.addPositionalArgument(
        QStringLiteral("SHEET.bin"),
        GlyphkilnCommandLineTexts::tr("The sheet file to show, such as \"a.bin\"."));
    // The reader copies the options, as it is called after this function has returned. Its checks
    // run in order: those common to the three forms, then the sheet form, which returns early,
    // then those for --text and --save. Wrong combinations are thrown as usage errors here, before
    // a job exists and before any file is opened.
    return [=](const QCommandLineParser& parsed, platform::Prompts& prompts) -> platform::Job {
        if (!parsed.isSet(output))
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("Name the picture to write with -o PICTURE.png."));
        const QString picturePath = platform::SingleValue(parsed, output);
        // The suffix is checked while reading the options, so a name that cannot be written fails
        // before the work of drawing.
        const QByteArray format = PictureFormat(picturePath, output);
        // Stands before the split into forms because it concerns both --text and the sheet form.
        if ((parsed.isSet(slot) || parsed.isSet(all)) && !parsed.isSet(save))
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("--slot and --all go with --save only."));

        // Neither --text nor --save means the sheet form. The block ends in a return, so the code
        // after it may take for granted that at least one of the two was given.
        if (!parsed.isSet(text) && !parsed.isSet(save)) {
            if (parsed.positionalArguments().isEmpty())
                throw platform::UsageError(GlyphkilnCommandLineTexts::tr(
                    "Name the sheet file to show (SHEET.bin), --text or --save."));
            if (parsed.isSet(strict))
                throw platform::UsageError(
                    GlyphkilnCommandLineTexts::tr("--strict goes with --text or --save."));
            // A plain sheet picture uses no game folder, so -C is accepted in this form only
            // beside --findings, whose table and settings it names.
            if (parsed.isSet(spacing) || (parsed.isSet(folder) && !parsed.isSet(findings)))
                throw platform::UsageError(GlyphkilnCommandLineTexts::tr(
                    "--spacing and -C go with --text, --save or --findings."));
            const QString sheetPath = parsed.positionalArguments().constFirst();
            // Without --zoom the result is kMinZoom, the last argument, which is the default the
            // help gives.
            const int pixels = platform::IntegerValue(parsed, zoom, kMinZoom, kMaxZoom, kMinZoom);
            std::optional<FindingsAsked> asked;
            if (parsed.isSet(findings)) {
                const std::optional<char> sheet = SheetOfFile(sheetPath);
                if (!sheet)
                    throw platform::UsageError(
                        GlyphkilnCommandLineTexts::tr(
                            "--findings marks the cells of \"a.bin\" or \"b.bin\"; \"%1\" is "
                            "neither.")
                            .arg(sheetPath));
                // Without -C the game folder is the one holding the sheet file, made absolute:
                // "work/a.bin" gives the full path of "work". An `asked` left empty means no
                // findings, and both the job and RenderSheet test for that.
                asked =
                    FindingsAsked{parsed.isSet(folder) ? platform::GameFolderFrom(parsed, folder)
                                                       : QFileInfo(sheetPath).absolutePath(),
                                  *sheet};
            }
            // The sheet's folder is only read and the picture's only written into: neither is
            // recovered; a game folder whose findings are drawn is.
            return [sheetPath, picturePath, format, pixels, asked, &prompts] {
                // Only findings read the game folder's table and settings, so only they need it
                // recovered first.
                if (asked) RecoverGameFolder(asked->gameFolder, prompts);
                RenderSheet(sheetPath, picturePath, format, pixels, asked);
            };
        }
        if (parsed.isSet(findings) || parsed.isSet(zoom))
            throw platform::UsageError(
                GlyphkilnCommandLineTexts::tr("--findings and --zoom go with SHEET.bin only."));
        // Adds up the forms given, each set test counting as 0 or 1: --text beside a sheet file
        // makes 2 and is refused, as is --text beside --save. The sum cannot be 0 here, since the
        // sheet form has returned.
        if (int(parsed.isSet(text)) + int(parsed.isSet(save)) +
                int(!parsed.positionalArguments().isEmpty()) >
            1)
            throw platform::UsageError(GlyphkilnCommandLineTexts::tr(
                "Give a sheet file, --text or --save: one of them, not both."));
        std::optional<int> previewSpacing;
        // The fallback of -1 lies outside the list's indexes, so "not given" differs from the
        // first choice at 0. The third word, index 2, takes kSpacingChoices[2].previewFar, so the
        // words and that table must keep the same order. With -1 the optional stays empty and the
        // game folder decides.
        const int option = platform::ChoiceValue(parsed, spacing, SpacingWords(), -1);
        if (option >= 0) previewSpacing = kSpacingChoices[std::size_t(option)].previewFar;
        const QString gameFolder = platform::GameFolderFrom(parsed, folder);
        const bool refuseStale = parsed.isSet(strict);

        if (parsed.isSet(save)) {
            if (parsed.isSet(slot) && parsed.isSet(all))
                throw platform::UsageError(
                    GlyphkilnCommandLineTexts::tr("Give --slot or --all, not both."));
            const QString savePath = platform::SingleValue(parsed, save);
            // Empty means --all, the sign SlotsToDraw and RenderSave go by. With neither --slot
            // nor --all it becomes 1, so the first slot is drawn even if its checksum does not
            // match.
            std::optional<int> slotNumber;
            if (!parsed.isSet(all))
                slotNumber = platform::IntegerValue(parsed, slot, 1, rosterpen::kSlotCount, 1);
            // The job runs later, so it takes copies of the values; the prompts are held by
            // reference and have to outlive it.
            return [savePath, slotNumber, gameFolder, previewSpacing, picturePath, format,
                    refuseStale, &prompts] {
                RecoverGameFolder(gameFolder, prompts);
                RenderSave(savePath, slotNumber, gameFolder, previewSpacing, picturePath, format,
                           refuseStale);
            };
        }
        const QString line = platform::SingleValue(parsed, text);
        // An empty text is refused while reading the options, so RenderText is given at least one
        // character.
        if (line.isEmpty())
            throw platform::BadOptionValue(text, line,
                                           GlyphkilnCommandLineTexts::tr("at least one character"));
        return [line, gameFolder, previewSpacing, picturePath, format, refuseStale, &prompts] {
            RecoverGameFolder(gameFolder, prompts);
            RenderText(line, gameFolder, previewSpacing, picturePath, format, refuseStale);
        };
    };
}

}  // namespace

// The closing 0 and 1 fit the three forms: --text and --save take no sheet file and the sheet form
// takes one. The reader checks which of them applies, so a new form must be added to its tests as
// well as to the usage line here.
platform::Command RenderCommand() {
    return {QStringLiteral("render"),
            GlyphkilnCommandLineTexts::tr(
                "[options] SHEET.bin [--findings [-C DIR]] [--zoom N] -o PICTURE.png | --text TEXT "
                "[-C DIR] [--spacing A-E] [--strict] "
                "-o PICTURE.png | --save SAVE [--slot N | --all] [-C DIR] [--spacing A-E] "
                "[--strict] -o PICTURE.png"),
            GlyphkilnCommandLineTexts::tr(
                "Shows a sheet file as the game will show it: palette index 0 in the blue "
                "background colour, 1 black, 5 dark grey, 6 light grey and 3 white. Any "
                "other byte shows in magenta, and their count is printed. With --text, draws a "
                "line of text from the built sheets as the game will show it; with --save, the "
                "names a save holds, by the codes the save holds (use it to check a rename)."),
            DeclareRender,
            0,
            1};
}

}  // namespace glyphkiln
