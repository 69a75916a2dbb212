#include "glyphkiln/gamefiles/archive_injection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <string>

#include "gamefolder/game_path.h"
#include "glyphkiln/gamefiles/game_file_length.h"
#include "glyphkiln/gamefiles/game_file_texts.h"
#include "history/history_keeper.h"
#include "platform/prompts.h"
#include "platform/regular_file.h"
#include "platform/session/byte_file.h"
#include "platform/session/folder_session.h"
#include "platform/session/whole_file.h"

namespace glyphkiln {

namespace {

struct FontAreas {
    std::int64_t sheetAStart;
    std::int64_t sheetBStart;
    const char* writtenMessage;  // UTF-8
};

constexpr FontAreas kMenuAreas{0x1A0CF0, 0x5A16F8, "将字库保存到菜单部分完成! ^_^ "};
constexpr FontAreas kStoryAreas{0x3A11F4, 0x7A1BFC, "将字库保存到剧情部分中完成! ^_^"};

// The archive's length that holds both fonts' areas.
constexpr std::int64_t kArchiveBytesNeeded =
    std::max({kMenuAreas.sheetAStart, kMenuAreas.sheetBStart, kStoryAreas.sheetAStart,
              kStoryAreas.sheetBStart}) +
    kFontAreaBytes;

// The job as the history names it: the command and the button.
history::JobLabel InstallLabel(FontTarget target) {
    return {QStringLiteral("glyphkiln"), target == FontTarget::Menu
                                             ? QStringLiteral("install-font menu (写入菜单)")
                                             : QStringLiteral("install-font story (写入剧情)")};
}

const FontAreas& AreasOf(FontTarget target) {
    return target == FontTarget::Menu ? kMenuAreas : kStoryAreas;
}

// One sheet's font, read in one go. A shorter file fails here, before the archive is touched.
std::string ReadFont(platform::ByteFile& sheet) {
    std::string font(size_t(kFontAreaBytes), '\0');
    sheet.Read(font.data(), kFontAreaBytes);
    sheet.Close();
    return font;
}

}  // namespace

platform::PlaceId DeclareArchive(platform::FolderSession& session, platform::FolderId gameFolder) {
    platform::FileKind kind;
    kind.what = GameFileTexts::tr("a file of at least %1 bytes, as the game's menu archive is")
                    .arg(kArchiveBytesNeeded);
    kind.accepts = [](std::int64_t size, std::string_view) {
        return size >= kArchiveBytesNeeded && size <= kMaxArchiveBytes;
    };
    return session.Output(gameFolder, QString::fromLatin1(gamefolder::kMenuArchiveFile), kind);
}

ArchiveChange ComputeArchiveChange(const QString& gameFolder, FontTarget target) {
    // A session never begun: it takes no lock and writes nothing, but checks as a write would.
    platform::FolderSession session;
    const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
    return ComputeArchiveChange(session, game, DeclareArchive(session, game), target);
}

ArchiveChange ComputeArchiveChange(platform::FolderSession& session, platform::FolderId gameFolder,
                                   platform::PlaceId archive, FontTarget target) {
    const FontAreas& areas = AreasOf(target);
    const QString folder = session.PathOf(gameFolder);
    const QString sheetAPath = gamefolder::GamePath(folder, gamefolder::kSheetAFile);
    const QString sheetBPath = gamefolder::GamePath(folder, gamefolder::kSheetBFile);
    const QString archivePath = session.OutputPath(archive);

    // Opened in this order, so that of several missing files the first sheet is named: the sheets,
    // then the archive, which is checked for writing to learn at once that it may be changed. A
    // sheet longer than its area is refused here.
    platform::ByteFile sheetA = platform::ByteFile::OpenForReading(sheetAPath, kSheetFileBytes);
    platform::ByteFile sheetB = platform::ByteFile::OpenForReading(sheetBPath, kSheetFileBytes);
    if (!session.Exists(archive)) throw platform::IoErrorFromErrno(ENOENT, archivePath);
    platform::CheckRegularFile(archivePath, kMaxArchiveBytes);
    session.CheckPatchable(archive);

    const std::string fontA = ReadFont(sheetA);
    const std::string fontB = ReadFont(sheetB);
    // The areas sit at fixed offsets of one edition of the archive.
    RequireGameFileLength(
        session.SizeOf(archive), archivePath,
        std::max(areas.sheetAStart, areas.sheetBStart) + kFontAreaBytes,
        GameFileTexts::tr("\"%1\" is %2 bytes long, shorter than the %3 bytes its font "
                          "areas need; it is not the game's menu archive"));
    ArchiveChange change{archivePath,
                         session.ReadOutput(archive, kMaxArchiveBytes),
                         {{sheetAPath, areas.sheetAStart, 0}, {sheetBPath, areas.sheetBStart, 0}}};
    const std::string* fonts[] = {&fontA, &fontB};
    for (std::size_t k = 0; k < std::size(fonts); ++k) {
        FontAreaChange& area = change.areas[k];
        const std::string& font = *fonts[k];
        for (std::size_t i = 0; i < font.size(); ++i)
            area.differing += change.content[size_t(area.start) + i] != font[i];
        change.content.replace(size_t(area.start), font.size(), font);
    }
    return change;
}

void WriteSheetsToArchive(const QString& gameFolder, FontTarget target) {
    platform::FolderSession session;
    const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
    const platform::PlaceId archive = DeclareArchive(session, game);
    session.Begin(nullptr);
    const history::HistoryKeeper history(session, game, InstallLabel(target));
    WriteSheetsToArchive(session, game, archive, target);
}

void WriteSheetsToArchive(platform::FolderSession& session, platform::FolderId gameFolder,
                          platform::PlaceId archive, FontTarget target) {
    const ArchiveChange change = ComputeArchiveChange(session, gameFolder, archive, target);
    session.KeepPristineCopy(archive, kMaxArchiveBytes, platform::BackupLength::SameAsFile);
    // The archive is replaced whole: a failure at any point leaves the old one byte for byte.
    const platform::NewContent whole{archive, change.content};
    session.Replace(std::span(&whole, 1));
}

QString FontWrittenMessage(FontTarget target) {
    return QString::fromUtf8(AreasOf(target).writtenMessage);
}

void InstallFont(const QString& gameFolder, FontTarget target, platform::Prompts& prompts) {
    platform::FolderSession session;
    const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
    const platform::PlaceId archive = DeclareArchive(session, game);
    session.Begin(prompts);
    {
        const history::HistoryKeeper history(session, game, InstallLabel(target));
        WriteSheetsToArchive(session, game, archive, target);
    }
    prompts.ShowFixedMessage(
        {FontWrittenMessage(target),
         target == FontTarget::Menu
             ? GameFileTexts::tr("The sheets are written into the archive as the menu font! ^_^")
             : GameFileTexts::tr(
                   "The sheets are written into the archive as the story font! ^_^")});
}

}  // namespace glyphkiln
