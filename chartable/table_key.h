#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chartable {

/// The key of a table row that names a two-byte code: four upper-case hexadecimal digits, the lead
/// byte's first ("C0A1" names the code C0 A1). Every key is read and written here.
class TableKey {
public:
    /// The key of the code `lead`, `trail`.
    constexpr TableKey(std::uint8_t lead, std::uint8_t trail) : lead_(lead), trail_(trail) {}

    /// The key a row's name spells: exactly four characters "0"-"9" or "A"-"F"; none for any other
    /// name, one with lower-case letters included.
    static std::optional<TableKey> Parse(std::string_view name);

    constexpr std::uint8_t Lead() const { return lead_; }
    constexpr std::uint8_t Trail() const { return trail_; }
    /// The four digits, as a row's name holds them.
    std::string Text() const;
    /// The two code bytes, lead byte first, as a save's name field holds them.
    std::string Code() const { return {char(lead_), char(trail_)}; }

    /// Keys order as their codes do, which is also the order of their texts.
    constexpr auto operator<=>(const TableKey&) const = default;

private:
    std::uint8_t lead_;
    std::uint8_t trail_;
};

/// Two upper-case hexadecimal digits of a byte, high four bits first, as a key writes each byte.
std::string ByteToHex(std::uint8_t value);

/// A name as a key lookup compares it: ASCII letters upper-cased, every other byte as it is.
std::string UpperAscii(std::string_view name);

}  // namespace chartable
