#include "glyphkiln/gamefiles/spacing_patch.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <span>
#include <vector>

#include "gamefolder/game_path.h"
#include "glyphkiln/gamefiles/game_file_length.h"
#include "glyphkiln/gamefiles/game_file_texts.h"
#include "history/history_keeper.h"
#include "platform/precondition.h"
#include "platform/regular_file.h"
#include "platform/session/byte_file.h"
#include "platform/session/folder_session.h"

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

void RequireSpacingLength(std::int64_t size, const QString& path, std::int64_t lastOffset) {
    RequireGameFileLength(
        size, path, lastOffset + 1,
        GameFileTexts::tr("\"%1\" is %2 bytes long, shorter than the %3 bytes its "
                          "spacing bytes need; it is not the game's executable"));
}

// Refuses a missing, non-regular or too short executable before any change.
void RequireExecutable(platform::FolderSession& session, platform::PlaceId executable,
                       std::int64_t lastOffset) {
    const QString path = session.OutputPath(executable);
    if (!session.Exists(executable)) throw platform::IoErrorFromErrno(ENOENT, path);
    platform::CheckRegularFile(path, kMaxExecutableBytes);
    RequireSpacingLength(session.SizeOf(executable), path, lastOffset);
}

// Checks the executable for writing; the first change ever made keeps a pristine copy to restore
// from.
void PrepareExecutable(platform::FolderSession& session, platform::PlaceId executable,
                       std::int64_t lastOffset) {
    RequireExecutable(session, executable, lastOffset);
    session.CheckPatchable(executable);
    session.KeepPristineCopy(executable, kMaxExecutableBytes, platform::BackupLength::SameAsFile);
}

// A job of its own in the game folder, recorded in its history as `what`.
template <typename Run>
auto InOwnSession(const QString& gameFolder, const QString& what, Run run) {
    platform::FolderSession session;
    const platform::FolderId game = gamefolder::OpenGameFolder(session, gameFolder);
    const platform::PlaceId executable = DeclareExecutable(session, game);
    session.Begin(nullptr);
    const history::HistoryKeeper history(session, game, {QStringLiteral("glyphkiln"), what});
    return run(session, executable);
}

// The option whose byte this is, or -1.
int OptionOfByte(std::uint8_t spacingByte) {
    const auto found = std::ranges::find(kSpacingChoices, spacingByte, &SpacingChoice::spacingByte);
    return found == kSpacingChoices.end() ? -1 : int(found - kSpacingChoices.begin());
}

void Tell(const SpacingPreview& preview, int spacing) {
    if (preview.spacingLeft) preview.spacingLeft(spacing);
}

void Redraw(const SpacingPreview& preview) {
    if (preview.redraw) preview.redraw();
}

}  // namespace

platform::PlaceId DeclareExecutable(platform::FolderSession& session,
                                    platform::FolderId gameFolder) {
    platform::FileKind kind;
    kind.what = GameFileTexts::tr("a file of at least %1 bytes, as the game's executable is")
                    .arg(kLastResetOffset + 1);
    kind.accepts = [](std::int64_t size, std::string_view) {
        return size > kLastResetOffset && size <= kMaxExecutableBytes;
    };
    return session.Output(gameFolder, QString::fromLatin1(gamefolder::kExecutableFile), kind);
}

int ResetSpacing(const QString& gameFolder) {
    return InOwnSession(gameFolder, QStringLiteral("start-up spacing reset"),
                        [](platform::FolderSession& session, platform::PlaceId executable) {
                            return ResetSpacing(session, executable);
                        });
}

int ResetSpacing(platform::FolderSession& session, platform::PlaceId executable) {
    const SpacingChoice& start = kSpacingChoices[kStartSpacingOption];
    PrepareExecutable(session, executable, kLastResetOffset);
    std::vector<platform::BytePatch> patches;
    for (const std::int64_t offset : kResetOffsets)
        patches.push_back({offset, {}, std::string(1, char(start.spacingByte))});
    session.Patch(executable, patches);
    // Start-up leaves option "B"'s near spacing, as a story patch does at its near offsets, not the
    // far one: so the preview starts at 0, 4 pixels wider than the -4 a later choice of "B" leaves.
    // A window starts at that same 0, so a failed reset leaves the preview as a finished one would.
    return start.previewNear;
}

StartSpacing OpenSpacing(const QString& gameFolder) {
    return InOwnSession(gameFolder, QStringLiteral("start-up spacing reset"),
                        [](platform::FolderSession& session, platform::PlaceId executable) {
                            return OpenSpacing(session, executable);
                        });
}

StartSpacing OpenSpacing(platform::FolderSession& session, platform::PlaceId executable) {
    RequireExecutable(session, executable, kLastResetOffset);
    const std::string bytes = session.ReadOutput(executable, kMaxExecutableBytes);
    const QString path = session.OutputPath(executable);
    RequireSpacingLength(std::int64_t(bytes.size()), path, kLastResetOffset);
    const auto byteAt = [&bytes](std::int64_t offset) {
        return std::uint8_t(bytes[size_t(offset)]);
    };
    int storyOption = OptionOfByte(byteAt(kStoryWrites.front().offset));
    for (const SpacingWrite& write : kStoryWrites)
        if (OptionOfByte(byteAt(write.offset)) != storyOption) storyOption = -1;
    const int menuOption = OptionOfByte(byteAt(kMenuWrite.offset));
    if (storyOption < 0 || menuOption < 0) {
        StartSpacing start;
        start.previewSpacing = ResetSpacing(session, executable);
        start.reset = true;
        return start;
    }
    return {storyOption, menuOption, kSpacingChoices[size_t(storyOption)].previewNear, false};
}

namespace {

// The choice's byte at each of the writes' offsets, in one patch. Each offset tells the preview the
// spacing it leaves before it is written, and redraws after.
void PatchSpacingWrites(platform::FolderSession& session, platform::PlaceId executable,
                        std::span<const SpacingWrite> writes, const SpacingChoice& choice,
                        const SpacingPreview& preview) {
    PrepareExecutable(session, executable,
                      std::ranges::max(writes, {}, &SpacingWrite::offset).offset);
    std::vector<platform::BytePatch> patches;
    for (const SpacingWrite& write : writes)
        patches.push_back({write.offset, {}, std::string(1, char(choice.spacingByte))});
    session.Patch(executable, patches, [&](std::size_t i, bool written) {
        if (written)
            Redraw(preview);
        else
            Tell(preview, PreviewOf(choice, writes[i].column));
    });
}

}  // namespace

void PatchStorySpacing(const QString& gameFolder, int option, const SpacingPreview& preview) {
    ChoiceOf(option);
    InOwnSession(gameFolder, QStringLiteral("剧情间距 %1").arg(QChar(u'A' + option)),
                 [&](platform::FolderSession& session, platform::PlaceId executable) {
                     PatchStorySpacing(session, executable, option, preview);
                     return 0;
                 });
}

void PatchStorySpacing(platform::FolderSession& session, platform::PlaceId executable, int option,
                       const SpacingPreview& preview) {
    PatchSpacingWrites(session, executable, kStoryWrites, ChoiceOf(option), preview);
}

void PatchMenuSpacing(const QString& gameFolder, int option, const SpacingPreview& preview) {
    ChoiceOf(option);
    InOwnSession(gameFolder, QStringLiteral("菜单间距 %1").arg(QChar(u'A' + option)),
                 [&](platform::FolderSession& session, platform::PlaceId executable) {
                     PatchMenuSpacing(session, executable, option, preview);
                     return 0;
                 });
}

void PatchMenuSpacing(platform::FolderSession& session, platform::PlaceId executable, int option,
                      const SpacingPreview& preview) {
    PatchSpacingWrites(session, executable, std::span(&kMenuWrite, 1), ChoiceOf(option), preview);
}

std::vector<SpacingByteChange> PlanSpacing(const QString& gameFolder, int storyOption,
                                           int menuOption) {
    // A session never begun: what would refuse the patch refuses this too, and nothing is locked
    // or written.
    platform::FolderSession session;
    const platform::PlaceId executable =
        DeclareExecutable(session, gamefolder::OpenGameFolder(session, gameFolder));
    RequireExecutable(session, executable, menuOption >= 0 ? kMenuWrite.offset : kLastStoryOffset);
    session.CheckPatchable(executable);
    const std::string bytes = session.ReadOutput(executable, kMaxExecutableBytes);
    const QString path = session.OutputPath(executable);
    std::vector<SpacingByteChange> changes;
    const auto plan = [&](const SpacingWrite& write, int option, bool story,
                          std::int64_t lastOffset) {
        RequireSpacingLength(std::int64_t(bytes.size()), path, lastOffset);
        changes.push_back({write.offset, std::uint8_t(bytes[std::size_t(write.offset)]),
                           ChoiceOf(option).spacingByte, story});
    };
    if (storyOption >= 0)
        for (const SpacingWrite& write : kStoryWrites)
            plan(write, storyOption, true, kLastStoryOffset);
    if (menuOption >= 0) plan(kMenuWrite, menuOption, false, kMenuWrite.offset);
    return changes;
}

}  // namespace glyphkiln
