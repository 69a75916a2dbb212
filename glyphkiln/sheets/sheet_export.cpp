/*
 * Writes the two quantised sheets, with the settings and record that belong to them, through a
 * folder session. Outputs are declared first, then the session begins, then a single Replace call
 * takes every file. One route opens and begins a session of its own; the other works in a session
 * that its caller has begun with the outputs from DeclareSheetOutputs. A separate function lists
 * the same files as paths and bytes without writing.
 */
#include "glyphkiln/sheets/sheet_export.h"

#include <QFileInfo>
#include <vector>

#include "gamefolder/game_path.h"
#include "glyphkiln/sheets/build_settings.h"
#include "glyphkiln/sheets/palette.h"
#include "glyphkiln/sheets/sheet_geometry.h"
#include "glyphkiln/sheets/sheet_record.h"
#include "glyphkiln/sheets/sheet_texts.h"
#include "glyphkiln/sheets/sheets.h"
#include "history/history_keeper.h"
#include "platform/full_path.h"

namespace glyphkiln {

namespace {

platform::FileKind SheetKind() {
    platform::FileKind kind;
    kind.what = SheetTexts::tr("a glyph sheet of %1 bytes").arg(kSheetFileBytes);
    // Only the length decides, 256 x 4224 = 1081344 bytes; the content is not looked at, so any
    // file of that size passes as a sheet.
    kind.accepts = [](std::int64_t size, std::string_view) { return size == kSheetFileBytes; };
    return kind;
}

platform::FileKind OwnFileKind() {
    platform::FileKind kind;
    kind.ownFile = true;
    return kind;
}

}  // namespace

SheetOutputs DeclareSheetOutputs(platform::FolderSession& session, platform::FolderId gameFolder) {
    const platform::FileKind sheet = SheetKind();
    // The values fill SheetOutputs by position and all four are PlaceIds, so swapping two lines
    // would still compile and send bytes to the wrong file.
    return {session.Output(gameFolder, QString::fromLatin1(gamefolder::kSheetAFile), sheet),
            session.Output(gameFolder, QString::fromLatin1(gamefolder::kSheetBFile), sheet),
            session.Output(gameFolder, QString::fromLatin1(kSettingsFile), OwnFileKind()),
            session.Output(gameFolder, QString::fromLatin1(kSheetRecordFile), OwnFileKind())};
}

QStringList ExportSheets(const Sheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside) {
    // Both sheets are quantised before either file is touched.
    return ExportSheets(QuantizeSheets(sheets), gameFolder, alongside);
}

std::vector<platform::FileContent> SheetFiles(const QuantizedSheets& sheets,
                                              const QString& gameFolder,
                                              std::span<const platform::FileContent> alongside) {
    // The sheets come first and `alongside` keeps its own order after them, matching the list the
    // session's Replace gets below.
    std::vector<platform::FileContent> files{
        {gamefolder::GamePath(gameFolder, gamefolder::kSheetAFile), sheets.A()},
        {gamefolder::GamePath(gameFolder, gamefolder::kSheetBFile), sheets.B()}};
    files.insert(files.end(), alongside.begin(), alongside.end());
    return files;
}

QStringList ExportSheets(const QuantizedSheets& sheets, const QString& gameFolder,
                         std::span<const platform::FileContent> alongside) {
    platform::FolderSession session;
    const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
    const SheetOutputs outputs = DeclareSheetOutputs(session, game);
    std::vector<platform::NewContent> files{{outputs.sheetA, sheets.A()},
                                            {outputs.sheetB, sheets.B()}};
    for (const platform::FileContent& file : alongside) {
        // Each extra file arrives as a full path, so it is split into folder and name to be
        // declared as an output of this session. This has to happen before Begin, like the sheets'
        // own declarations.
        const QFileInfo info(file.path);
        files.push_back({session.Output(session.Open(info.path(), platform::FolderUse::Game),
                                        info.fileName(), OwnFileKind()),
                         file.bytes});
    }
    session.Begin(nullptr);
    // Lives until the function returns, so it spans the Replace below; declared after the session
    // it refers to, it is destroyed before it.
    const history::HistoryKeeper history(session, game,
                                         {QStringLiteral("glyphkiln"), QStringLiteral("export")});
    session.Replace(files);
    return {platform::FullPath(session.OutputPath(outputs.sheetA)),
            platform::FullPath(session.OutputPath(outputs.sheetB))};
}

// The caller has already begun the session, and its HistoryKeeper, if it wants one, is its own to
// hold. The digest views point into `digests`, which must stay alive until Replace returns.
QStringList ExportSheets(const QuantizedSheets& sheets, platform::FolderSession& session,
                         const SheetOutputs& outputs, std::string_view settings,
                         std::string_view record, const SheetDigests* digests) {
    // The two sheets change as a pair, with the settings that made them and the record: a failure
    // at any point leaves the old ones, and a kill at any point is finished by the next job.
    std::vector<platform::NewContent> files{
        {outputs.sheetA, sheets.A(), digests ? std::string_view(digests->sheetA) : ""},
        {outputs.sheetB, sheets.B(), digests ? std::string_view(digests->sheetB) : ""}};
    // An empty text does not become an empty file: its output stays declared but gets no new
    // content.
    if (!settings.empty()) files.push_back({outputs.settings, settings});
    if (!record.empty()) files.push_back({outputs.record, record});
    session.Replace(files);
    return {platform::FullPath(session.OutputPath(outputs.sheetA)),
            platform::FullPath(session.OutputPath(outputs.sheetB))};
}

}  // namespace glyphkiln
