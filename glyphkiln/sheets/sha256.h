#pragma once

#include <string>
#include <string_view>

namespace glyphkiln {

/// The SHA-256 digest of `bytes` in lower-case hexadecimal, as the sheet record stores it. Uses the
/// processor's SHA instructions where it has them (the record hashes two megabytes per build),
/// Qt's implementation elsewhere; both give the same digest.
std::string Sha256Hex(std::string_view bytes);

/// The same digest from Qt's implementation alone, the reference the fast one is checked against.
std::string Sha256HexReference(std::string_view bytes);

/// Whether Sha256Hex uses the processor's SHA instructions on this machine.
bool HasSha256Instructions();

}  // namespace glyphkiln
