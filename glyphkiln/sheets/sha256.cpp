/*
 * Hashes a byte string in one OpenSSL call and spells the 32-byte digest as 64 hexadecimal
 * characters, throwing instead of returning a partial result.
 */
#include "glyphkiln/sheets/sha256.h"

#include <openssl/evp.h>

#include <array>

#include "glyphkiln/sheets/sheet_texts.h"
#include "platform/error.h"

namespace glyphkiln {

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    const bool digested =
        EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) == 1;
    if (!digested || length != digest.size())
        throw platform::Error(
            SheetTexts::tr("OpenSSL cannot compute SHA-256 here; check its configuration."));
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const unsigned char byte : digest) {
        // The high half comes first: byte 0x3A gives "3a". An unsigned byte keeps both indexes
        // within 0 to 15.
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

}  // namespace glyphkiln
