#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphkiln {

/// The SHA-256 digest of `bytes` in lower-case hexadecimal, as the sheet record stores it. Nettle
/// computes it, with the processor's SHA instructions where it has them: the record hashes two
/// megabytes per build.
std::string Sha256Hex(std::string_view bytes);

}  // namespace glyphkiln
