#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

/// The SHA-256 digest of `bytes` in lower-case hexadecimal, as the records store it. Nettle
/// computes it, with the processor's SHA instructions where it has them: a build hashes several
/// megabytes.
std::string Sha256Hex(std::string_view bytes);

/// The same digest, of bytes fed in parts: a file is hashed a block at a time, never held whole.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void Add(std::string_view bytes);
    /// The digest of everything added, in lower-case hexadecimal.
    std::string Hex();

private:
    struct Context;
    std::unique_ptr<Context> context_;
};

}  // namespace platform
