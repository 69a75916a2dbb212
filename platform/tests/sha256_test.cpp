#include "platform/session/sha256.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <cstdint>
#include <string>

namespace platform {
namespace {

// Bytes of every value, from a fixed sequence, so that no length hides a byte-order fault.
std::string Bytes(std::size_t length) {
    std::string bytes(length, '\0');
    std::uint32_t state = 2463534242u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state & 0xFF);
    }
    return bytes;
}

TEST(Sha256, KnownDigests) {
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// Around each edge of the padding (one last block or two) and over many blocks, the digest is the
// one Qt's own implementation gives.
class Sha256Length : public testing::TestWithParam<std::size_t> {};

TEST_P(Sha256Length, MatchesQtsDigest) {
    const std::string bytes = Bytes(GetParam());
    const QByteArray reference = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), qsizetype(bytes.size())), QCryptographicHash::Sha256);
    EXPECT_EQ(Sha256Hex(bytes), reference.toHex().toStdString()) << GetParam() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Lengths, Sha256Length,
                         testing::Values(1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000,
                                         std::size_t(256) * 4224 + 7));

}  // namespace
}  // namespace platform
