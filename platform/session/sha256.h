#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

/// The SHA-256 digest of `bytes` in lower-case hexadecimal, as the records store it. Nettle
/// computes it, with the processor's SHA instructions where it has them: a build hashes several
/// megabytes.
std::string Sha256Hex(std::string_view bytes);

}  // namespace platform
