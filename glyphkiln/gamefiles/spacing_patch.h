#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/session/folder_session.h"

namespace glyphkiln {

// Where the executable keeps its character-spacing bytes.
inline constexpr std::int64_t kStoryOffset1 = 0x3AA9E4;  // 3844580
inline constexpr std::int64_t kStoryOffset2 = 0x3AABCD;  // 3845069
inline constexpr std::int64_t kStoryOffset3 = 0x58DA8F;  // 5823119
inline constexpr std::int64_t kMenuOffset = 0x58DA57;    // 5823063

/// What one spacing choice writes and how far it moves the preview characters apart.
struct SpacingChoice {
    std::uint8_t spacingByte;  // the same at every offset
    int previewNear;           // PreviewSpacing after the first or second story offset
    int previewFar;            // PreviewSpacing after the third story offset or the menu offset
};

/// The spacing options "A" to "E", numbered 0 to 4.
inline constexpr std::array<SpacingChoice, 5> kSpacingChoices{{
    {0xC4, 2, -2},    // "A" 196
    {0xAE, 0, -4},    // "B" 174
    {0x2E, -2, -6},   // "C" 46
    {0x8F, -6, -10},  // "D" 143
    {0x8D, -8, -12},  // "E" 141
}};

/// The largest executable opened: the game's is a few megabytes.
inline constexpr std::int64_t kMaxExecutableBytes = std::int64_t(64) << 20;

/// The option every start of the program puts back ("B").
inline constexpr int kStartSpacingOption = 1;

/// What a spacing patch tells its caller about the preview, as it goes. Both may stay empty.
struct SpacingPreview {
    /// Receives the preview spacing a write leaves, before the write is tried: a failed write
    /// still leaves it.
    std::function<void(int)> spacingLeft;
    /// Called after each write is made and closed.
    std::function<void()> redraw;
};

/// The game folder's "FF7.exe" as a file the job patches, declared in its session before it begins:
/// written through a link only to a file long enough to be the executable.
platform::PlaceId DeclareExecutable(platform::FolderSession& session,
                                    platform::FolderId gameFolder);

/// Each spacing operation as a job of its own (a session opened on the game folder), or inside a
/// job's session that declared the executable.
/// Puts the option "B" byte back at all four spacing offsets of the game folder's "FF7.exe" in one
/// opening; returns the preview spacing this leaves (0).
[[nodiscard]] int ResetSpacing(const QString& gameFolder);
[[nodiscard]] int ResetSpacing(platform::FolderSession& session, platform::PlaceId executable);

/// What a window's start finds in the executable: the options its spacing groups select and the
/// preview spacing it starts with.
struct StartSpacing {
    int storyOption = kStartSpacingOption;
    int menuOption = kStartSpacingOption;
    int previewSpacing = 0;
    bool reset = false;  // the four bytes matched no options and were put back to "B"
};

/// The start-up of a window: reads the four spacing bytes of the game folder's "FF7.exe"; where the
/// three story bytes hold one option's byte and the menu byte an option's byte, selects those and
/// writes nothing, else puts "B" back as `ResetSpacing` does. The preview starts at the story
/// option's near spacing, as after a reset.
[[nodiscard]] StartSpacing OpenSpacing(const QString& gameFolder);
[[nodiscard]] StartSpacing OpenSpacing(platform::FolderSession& session,
                                       platform::PlaceId executable);

/// Writes the story spacing byte of `option` (0..4) at the three story offsets, one opening each,
/// telling `preview` the spacing each leaves and redrawing after each.
void PatchStorySpacing(const QString& gameFolder, int option, const SpacingPreview& preview = {});
void PatchStorySpacing(platform::FolderSession& session, platform::PlaceId executable, int option,
                       const SpacingPreview& preview = {});

/// Writes the spacing byte of `option` (0..4) at the menu offset, telling `preview` the spacing it
/// leaves and redrawing after it.
void PatchMenuSpacing(const QString& gameFolder, int option, const SpacingPreview& preview = {});
void PatchMenuSpacing(platform::FolderSession& session, platform::PlaceId executable, int option,
                      const SpacingPreview& preview = {});

/// One spacing byte a patch would change.
struct SpacingByteChange {
    std::int64_t offset = 0;
    std::uint8_t oldByte = 0;
    std::uint8_t newByte = 0;
    bool story = true;  // a story offset, else the menu offset
};

/// What `PatchStorySpacing` and `PatchMenuSpacing` would write for these options (-1: that group
/// not chosen), in the order they write, after the checks they make before their first byte;
/// nothing is written and no lock is taken.
std::vector<SpacingByteChange> PlanSpacing(const QString& gameFolder, int storyOption,
                                           int menuOption);

}  // namespace glyphkiln
