#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rosterpen/saveslot/save_layout.h"

namespace rosterpen {

/// A name character is one double-byte GBK character: two bytes of text, and two bytes of game
/// code in the name field.
inline constexpr std::size_t kCharacterBytes = 2;

/// The most characters a name field holds with its terminator: five. One more would spill into the
/// character's equipment behind the field.
inline constexpr int kMaxNameCharacters = int((kNameFieldBytes - 1) / kCharacterBytes);
static_assert(kMaxNameCharacters == 5);

/// A name holds at most this many GBK bytes.
inline constexpr std::size_t kMaxNameBytes = std::size_t(kMaxNameCharacters) * kCharacterBytes;

/// The names of the nine characters as GBK bytes, in the order of their name fields; an empty text
/// leaves its character's name alone.
using NameTexts = std::array<std::string, kCharacterCount>;

/// The game codes of each of the nine names, two bytes per character, lead byte first; empty for a
/// name that is left alone.
using NameCodes = std::array<std::string, kCharacterCount>;

/// The name cut into its double-byte characters; the name passes `CheckNameText`.
std::vector<std::string> NameCharacters(std::string_view nameText);

/// Whether a name is at most `kMaxNameCharacters` double-byte GBK characters and nothing else.
bool NameTextFits(std::string_view nameText);

/// The character of the text that starts at `at`, with what belongs to it: the second half of a
/// surrogate pair, and the marks that follow it (the half-width voiced sound mark of "ｶﾞ").
QString CharacterAt(const QString& text, qsizetype at);

/// The double-byte GBK form a name can hold in place of a character that is no double-byte GBK
/// character: the full-width form of a printable ASCII character ("Ａ" for "A", the ideographic
/// space for the blank) or of a half-width one ("カ" for "ｶ", "ガ" for "ｶﾞ"); none otherwise.
std::optional<QString> FullWidthForm(const QString& character);

/// Throws a `platform::Error` when a name is longer than `kMaxNameCharacters` characters or holds
/// anything but double-byte GBK characters; the message names the first such character and, for a
/// Latin letter, digit or sign, its full-width form.
void CheckNameText(std::string_view nameText);

/// `CheckNameText` for every name, so that a change refuses them all before anything changes.
void CheckNameTexts(const NameTexts& names);

}  // namespace rosterpen
