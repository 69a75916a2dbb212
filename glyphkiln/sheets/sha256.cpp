#include "glyphkiln/sheets/sha256.h"

#include <openssl/evp.h>

#include <array>

#include "platform/error.h"

namespace glyphkiln {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) !=
            1 ||
        length != digest.size())
        throw platform::Error(QStringLiteral("SHA-256 is not available"));
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const unsigned char byte : digest) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

}  // namespace glyphkiln
