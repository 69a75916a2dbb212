/*
 * Hashes bytes through Nettle behind an opaque context: the constructor starts it, Add feeds it,
 * Hex ends it as text, and Sha256Hex runs all three.
 */
#include "platform/session/sha256.h"

#include <nettle/sha2.h>

#include <array>

namespace platform {

struct Sha256::Context {
    sha256_ctx nettle;
};

Sha256::Sha256() : context_(std::make_unique<Context>()) { sha256_init(&context_->nettle); }

// Defined here, where Context is complete, because unique_ptr needs that to delete it.
Sha256::~Sha256() = default;

void Sha256::Add(std::string_view bytes) {
    sha256_update(&context_->nettle, bytes.size(),
                  reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

std::string Sha256::Hex() {
    std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
    // Nettle also resets the context here, so a later Add starts a new digest.
    sha256_digest(&context_->nettle, digest.size(), digest.data());
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * digest.size());
    for (const std::uint8_t byte : digest) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0xF];
    }
    return hex;
}

std::string Sha256Hex(std::string_view bytes) {
    Sha256 digest;
    digest.Add(bytes);
    return digest.Hex();
}

}  // namespace platform
