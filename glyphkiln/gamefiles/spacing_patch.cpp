#include "glyphkiln/gamefiles/spacing_patch.h"

#include <QCoreApplication>
#include <algorithm>

#include "gamefolder/game_path.h"
#include "glyphkiln/gamefiles/game_file_length.h"
#include "glyphkiln/gamefiles/game_file_texts.h"
#include "platform/backup_copy.h"
#include "platform/byte_file.h"
#include "platform/folder_lock.h"
#include "platform/precondition.h"

namespace glyphkiln {

namespace {

enum class PreviewColumn { Near, Far };

struct SpacingWrite {
    std::int64_t offset;
    PreviewColumn column;
};

// The story patch writes in file order; the last one leaves the far spacing on the preview.
constexpr std::array<SpacingWrite, 3> kStoryWrites{{
    {kStoryOffset1, PreviewColumn::Near},
    {kStoryOffset2, PreviewColumn::Near},
    {kStoryOffset3, PreviewColumn::Far},
}};
constexpr SpacingWrite kMenuWrite{kMenuOffset, PreviewColumn::Far};

// The start-up order, which is not file order.
constexpr std::array<std::int64_t, 4> kResetOffsets{kStoryOffset1, kStoryOffset3, kStoryOffset2,
                                                    kMenuOffset};

constexpr std::int64_t kLastStoryOffset =
    std::ranges::max(kStoryWrites, {}, &SpacingWrite::offset).offset;
constexpr std::int64_t kLastResetOffset = std::ranges::max(kResetOffsets);

// The option is a radio group's item (or a parsed letter), never a user's free number.
const SpacingChoice& ChoiceOf(int option) {
    PLATFORM_EXPECTS(option >= 0 && option < int(kSpacingChoices.size()));
    return kSpacingChoices[size_t(option)];
}

int PreviewOf(const SpacingChoice& choice, PreviewColumn column) {
    return column == PreviewColumn::Near ? choice.previewNear : choice.previewFar;
}

void RequireSpacingLength(const platform::ByteFile& file, const QString& path,
                          std::int64_t lastOffset) {
    RequireGameFileLength(
        file, path, lastOffset + 1,
        GameFileTexts::tr("\"%1\" is %2 bytes long, shorter than the %3 bytes its "
                          "spacing bytes need; it is not the game's executable"));
}

// Opens the executable for writing, refusing a file too short for `lastOffset` before any change.
// The first change ever made keeps a pristine copy to restore from.
platform::ByteFile OpenExecutable(const QString& gameFolder, std::int64_t lastOffset) {
    const QString path = gamefolder::GamePath(gameFolder, gamefolder::kExecutableFile);
    platform::ByteFile file = platform::ByteFile::OpenExisting(path, kMaxExecutableBytes);
    RequireSpacingLength(file, path, lastOffset);
    platform::KeepPristineCopy(path, kMaxExecutableBytes, platform::BackupLength::SameAsFile);
    return file;
}

// The option whose byte this is, or -1.
int OptionOfByte(std::uint8_t spacingByte) {
    const auto found = std::ranges::find(kSpacingChoices, spacingByte, &SpacingChoice::spacingByte);
    return found == kSpacingChoices.end() ? -1 : int(found - kSpacingChoices.begin());
}

std::uint8_t ReadSpacingByte(platform::ByteFile& file, std::int64_t offset) {
    char byte = 0;
    file.Seek(offset);
    file.Read(&byte, 1);
    return std::uint8_t(byte);
}

void WriteSpacingByte(platform::ByteFile& file, std::uint8_t spacingByte) {
    const char byte = char(spacingByte);
    file.Write(&byte, 1);
}

void Tell(const SpacingPreview& preview, int spacing) {
    if (preview.spacingLeft) preview.spacingLeft(spacing);
}

void Redraw(const SpacingPreview& preview) {
    if (preview.redraw) preview.redraw();
}

}  // namespace

int ResetSpacing(const QString& gameFolder) {
    const platform::FolderLock lock(gameFolder);
    const SpacingChoice& start = kSpacingChoices[kStartSpacingOption];
    platform::ByteFile file = OpenExecutable(gameFolder, kLastResetOffset);
    for (const std::int64_t offset : kResetOffsets) {
        file.Seek(offset);
        WriteSpacingByte(file, start.spacingByte);
    }
    file.Close();
    // Start-up leaves option "B"'s near spacing, as a story patch does at its near offsets, not the
    // far one: so the preview starts at 0, 4 pixels wider than the -4 a later choice of "B" leaves.
    // A window starts at that same 0, so a failed reset leaves the preview as a finished one would.
    return start.previewNear;
}

StartSpacing OpenSpacing(const QString& gameFolder) {
    const platform::FolderLock lock(gameFolder);
    const QString path = gamefolder::GamePath(gameFolder, gamefolder::kExecutableFile);
    platform::ByteFile file = platform::ByteFile::OpenForReading(path, kMaxExecutableBytes);
    RequireSpacingLength(file, path, kLastResetOffset);
    int storyOption = OptionOfByte(ReadSpacingByte(file, kStoryWrites.front().offset));
    for (const SpacingWrite& write : kStoryWrites)
        if (OptionOfByte(ReadSpacingByte(file, write.offset)) != storyOption) storyOption = -1;
    const int menuOption = OptionOfByte(ReadSpacingByte(file, kMenuWrite.offset));
    file.Close();
    if (storyOption < 0 || menuOption < 0) {
        StartSpacing start;
        start.previewSpacing = ResetSpacing(gameFolder);
        start.reset = true;
        return start;
    }
    return {storyOption, menuOption, kSpacingChoices[size_t(storyOption)].previewNear, false};
}

void PatchStorySpacing(const QString& gameFolder, int option, const SpacingPreview& preview) {
    const SpacingChoice& choice = ChoiceOf(option);
    const platform::FolderLock lock(gameFolder);
    // Each offset is its own open-write-close sequence with its own redraw.
    for (const SpacingWrite& write : kStoryWrites) {
        platform::ByteFile file = OpenExecutable(gameFolder, kLastStoryOffset);
        file.Seek(write.offset);
        Tell(preview, PreviewOf(choice, write.column));
        WriteSpacingByte(file, choice.spacingByte);
        file.Close();
        Redraw(preview);
    }
}

void PatchMenuSpacing(const QString& gameFolder, int option, const SpacingPreview& preview) {
    const SpacingChoice& choice = ChoiceOf(option);
    const platform::FolderLock lock(gameFolder);
    platform::ByteFile file = OpenExecutable(gameFolder, kMenuWrite.offset);
    file.Seek(kMenuWrite.offset);
    Tell(preview, PreviewOf(choice, kMenuWrite.column));
    WriteSpacingByte(file, choice.spacingByte);
    file.Close();
    Redraw(preview);
}

std::vector<SpacingByteChange> PlanSpacing(const QString& gameFolder, int storyOption,
                                           int menuOption) {
    const QString path = gamefolder::GamePath(gameFolder, gamefolder::kExecutableFile);
    // Opened as the patch opens it, so that what would refuse the patch refuses this too; nothing
    // is written through it.
    platform::ByteFile file = platform::ByteFile::OpenExisting(path, kMaxExecutableBytes);
    std::vector<SpacingByteChange> changes;
    const auto plan = [&](const SpacingWrite& write, int option, bool story,
                          std::int64_t lastOffset) {
        RequireSpacingLength(file, path, lastOffset);
        changes.push_back({write.offset, ReadSpacingByte(file, write.offset),
                           ChoiceOf(option).spacingByte, story});
    };
    if (storyOption >= 0)
        for (const SpacingWrite& write : kStoryWrites)
            plan(write, storyOption, true, kLastStoryOffset);
    if (menuOption >= 0) plan(kMenuWrite, menuOption, false, kMenuWrite.offset);
    file.Close();
    return changes;
}

}  // namespace glyphkiln
