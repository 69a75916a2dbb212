#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The text that code page 936 bytes stand for.
QString GbkToQString(std::string_view bytes);

/// The code page 936 bytes of a text, or nothing when a character has no GBK code.
std::optional<std::string> QStringToGbk(const QString& text);

/// The first byte that starts a double-byte character of code page 936 (0x80 alone is the euro
/// sign).
inline constexpr unsigned char kFirstGbkLeadByte = 0x81;

/// Whether a byte starts a double-byte character of code page 936.
constexpr bool IsGbkLeadByte(unsigned char byte) { return byte >= kFirstGbkLeadByte; }

/// Whether the bytes are exactly one double-byte character of code page 936.
bool IsGbkDoubleByteChar(std::string_view bytes);

/// The code page 936 bytes of a text known to be encodable (source literals); throws otherwise.
std::string Gbk(const QString& text);

}  // namespace platform
