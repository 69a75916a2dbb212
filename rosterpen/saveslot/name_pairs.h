#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rosterpen/saveslot/save_layout.h"

namespace rosterpen {

/// A `NamePair` is two bytes of a name's GBK text, normally one Chinese character.
inline constexpr std::size_t kPairBytes = 2;

/// The most pairs a name field holds with its terminator: five Chinese characters. One more
/// would spill into the character's equipment behind the field.
inline constexpr int kMaxNamePairs = int((kNameFieldBytes - 1) / kPairBytes);
static_assert(kMaxNamePairs == 5);

/// A name holds at most this many GBK bytes; any longer name cuts into more pairs than fit.
inline constexpr std::size_t kMaxNameBytes = std::size_t(kMaxNamePairs) * kPairBytes;

/// The names of the nine characters as GBK bytes, in the order of their name fields; an empty text
/// leaves its character's name alone.
using NameTexts = std::array<std::string, kCharacterCount>;

/// The byte that completes a last pair holding only one byte of text. A blank keeps the pair two
/// bytes long (so the byte search cannot match it inside a key) and is never a NUL.
inline constexpr char kPairPadByte = ' ';

/// The number of pairs of a name of `byteLength` bytes: half the length, a half going to the even
/// neighbour.
int NamePairCount(std::size_t byteLength);

/// The name cut into `NamePair`s by byte position; a last pair with one byte of text is padded
/// with `kPairPadByte`.
std::vector<std::string> NamePairs(std::string_view nameText);

/// Whether the character table and a name field can hold the name: at most `kMaxNameBytes`
/// bytes, none of which would break a table row (NUL, CR, LF).
bool NameTextFits(std::string_view nameText);

/// Throws a `platform::Error` when a name is longer than `kMaxNameBytes` or holds a byte that would
/// break a row of the character table (NUL, CR, LF).
void CheckNameText(std::string_view nameText);

/// `CheckNameText` for every name, so that a change refuses them all before anything changes.
void CheckNameTexts(const NameTexts& names);

}  // namespace rosterpen
