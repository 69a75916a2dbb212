#include "glyphkiln/gamefiles/archive_injection.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <string>

#include "gamefolder/game_path.h"
#include "glyphkiln/gamefiles/game_file_length.h"
#include "glyphkiln/gamefiles/game_file_texts.h"
#include "platform/backup_copy.h"
#include "platform/byte_file.h"
#include "platform/folder_lock.h"
#include "platform/prompts.h"
#include "platform/replacement.h"
#include "platform/whole_file.h"

namespace glyphkiln {

namespace {

struct FontAreas {
    std::int64_t sheetAStart;
    std::int64_t sheetBStart;
    const char* writtenMessage;  // UTF-8
};

constexpr FontAreas kMenuAreas{0x1A0CF0, 0x5A16F8, "将字库保存到菜单部分完成! ^_^ "};
constexpr FontAreas kStoryAreas{0x3A11F4, 0x7A1BFC, "将字库保存到剧情部分中完成! ^_^"};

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

ArchiveChange ComputeArchiveChange(const QString& gameFolder, FontTarget target) {
    const QString archivePath = gamefolder::GamePath(gameFolder, gamefolder::kMenuArchiveFile);
    const FontAreas& areas = AreasOf(target);
    const QString sheetAPath = gamefolder::GamePath(gameFolder, gamefolder::kSheetAFile);
    const QString sheetBPath = gamefolder::GamePath(gameFolder, gamefolder::kSheetBFile);

    // Opened in this order, so that of several missing files the first sheet is named: the sheets,
    // then the archive, which is opened for writing to learn at once that it may be changed. A
    // sheet longer than its area is refused here.
    platform::ByteFile sheetA = platform::ByteFile::OpenForReading(sheetAPath, kSheetFileBytes);
    platform::ByteFile sheetB = platform::ByteFile::OpenForReading(sheetBPath, kSheetFileBytes);
    platform::ByteFile archive = platform::ByteFile::OpenExisting(archivePath, kMaxArchiveBytes);

    const std::string fontA = ReadFont(sheetA);
    const std::string fontB = ReadFont(sheetB);
    // The areas sit at fixed offsets of one edition of the archive.
    RequireGameFileLength(
        archive, archivePath, std::max(areas.sheetAStart, areas.sheetBStart) + kFontAreaBytes,
        GameFileTexts::tr("\"%1\" is %2 bytes long, shorter than the %3 bytes its font "
                          "areas need; it is not the game's menu archive"));
    ArchiveChange change{archivePath,
                         std::string(size_t(archive.Size()), '\0'),
                         {{sheetAPath, areas.sheetAStart, 0}, {sheetBPath, areas.sheetBStart, 0}}};
    archive.Seek(0);
    archive.Read(change.content.data(), std::int64_t(change.content.size()));
    archive.Close();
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
    const QString archivePath = gamefolder::GamePath(gameFolder, gamefolder::kMenuArchiveFile);
    // The archive is replaced in its own folder, which may be writable where the game folder is
    // not: both are locked, so a menu and a story font written at once never lose one another.
    const platform::FolderLock lock(QStringList{gameFolder, QFileInfo(archivePath).absolutePath()});
    const ArchiveChange change = ComputeArchiveChange(gameFolder, target);
    platform::KeepPristineCopy(archivePath, kMaxArchiveBytes, platform::BackupLength::SameAsFile);
    // The archive is replaced whole: a failure at any point leaves the old one byte for byte.
    platform::WriteWholeFile(archivePath, change.content);
}

QString FontWrittenMessage(FontTarget target) {
    return QString::fromUtf8(AreasOf(target).writtenMessage);
}

void InstallFont(const QString& gameFolder, FontTarget target, platform::Prompts& prompts) {
    platform::RecoverFolders(gamefolder::GameFileFolders(gameFolder), prompts);
    WriteSheetsToArchive(gameFolder, target);
    prompts.ShowFixedMessage(
        {FontWrittenMessage(target),
         target == FontTarget::Menu
             ? GameFileTexts::tr("The sheets are written into the archive as the menu font! ^_^")
             : GameFileTexts::tr(
                   "The sheets are written into the archive as the story font! ^_^")});
}

}  // namespace glyphkiln
