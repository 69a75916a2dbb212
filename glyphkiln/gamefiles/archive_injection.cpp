#include "glyphkiln/gamefiles/archive_injection.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

#include "platform/byte_file.h"
#include "platform/error.h"
#include "platform/game_path.h"
#include "platform/prompts.h"
#include "platform/whole_file.h"

namespace glyphkiln {

namespace {

constexpr char kSheetAName[] = "a.bin";
constexpr char kSheetBName[] = "b.bin";
constexpr char kArchiveName[] = "data\\menu\\menu_us.lgp";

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

QString GamePath(const QString& gameFolder, const char* gameName) {
    return platform::ResolveGamePath(gameFolder, QString::fromLatin1(gameName));
}

// One sheet's font: its first kFontAreaBytes, read in one go. A shorter file fails here, before
// the archive is touched.
std::string ReadFont(platform::ByteFile& sheet) {
    std::string font(size_t(kFontAreaBytes), '\0');
    sheet.Read(font.data(), kFontAreaBytes);
    sheet.Close();
    return font;
}

// The areas sit at fixed offsets of one edition of the archive; a shorter file would be extended
// instead of patched, so it is not the archive these fonts belong in.
void RequireArchiveLength(const platform::ByteFile& archive, const QString& path,
                          const FontAreas& areas) {
    const std::int64_t needed = std::max(areas.sheetAStart, areas.sheetBStart) + kFontAreaBytes;
    const std::int64_t size = archive.Size();
    if (size < needed) {
        throw platform::Error(
            QCoreApplication::translate("GameFiles",
                                        "\"%1\" is %2 bytes long, shorter than the %3 bytes its "
                                        "font areas need; it is not the game's menu archive")
                .arg(platform::FullPath(path))
                .arg(size)
                .arg(needed));
    }
}

}  // namespace

void WriteSheetsToArchive(const QString& gameFolder, FontTarget target) {
    const FontAreas& areas = AreasOf(target);
    const QString archivePath = GamePath(gameFolder, kArchiveName);

    // Opened in this order so that a missing file is reported as before: the sheets, then the
    // archive.
    platform::ByteFile sheetA =
        platform::ByteFile::OpenForReading(GamePath(gameFolder, kSheetAName));
    platform::ByteFile sheetB =
        platform::ByteFile::OpenForReading(GamePath(gameFolder, kSheetBName));
    platform::ByteFile archive = platform::ByteFile::OpenExisting(archivePath);

    const std::string fontA = ReadFont(sheetA);
    const std::string fontB = ReadFont(sheetB);
    RequireArchiveLength(archive, archivePath, areas);
    platform::KeepPristineCopy(archivePath);

    archive.Seek(areas.sheetAStart);
    archive.Write(fontA.data(), kFontAreaBytes);
    archive.Seek(areas.sheetBStart);
    archive.Write(fontB.data(), kFontAreaBytes);
    archive.Close();
}

QString FontWrittenMessage(FontTarget target) {
    return QString::fromUtf8(AreasOf(target).writtenMessage);
}

void InstallFont(const QString& gameFolder, FontTarget target, platform::Prompts& prompts) {
    WriteSheetsToArchive(gameFolder, target);
    prompts.ShowMessage(FontWrittenMessage(target));
}

}  // namespace glyphkiln
