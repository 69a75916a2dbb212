/*
 * Checks the conversions between row names, key bytes and hexadecimal text, and the ASCII case
 * folding. Keys are parsed and written back, so that reading and writing are held to the same
 * spelling, and the order of keys is compared with the order of their texts.
 */
#include "chartable/table_key.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace chartable {
namespace {

TEST(ByteToHex, GivesTwoUpperCaseDigits) {
    EXPECT_EQ(ByteToHex(0), "00");
    // A value below 16 keeps its leading zero.
    EXPECT_EQ(ByteToHex(10), "0A");
    EXPECT_EQ(ByteToHex(192), "C0");
    EXPECT_EQ(ByteToHex(255), "FF");
}

TEST(TableKey, ReadsFourUpperCaseHexadecimalDigitsOnly) {
    // The refused names sit at the edges of the digit ranges: ":" follows "9", "@" precedes "A"
    // and "G" follows "F" in ASCII. Others have three or five characters, or lower-case letters.
    const struct {
        const char* name;
        // Codes with a zero byte are built with the length 2, since a plain literal would end at
        // the zero.
        std::optional<std::string> code;  // none: no key
    } cases[] = {{"C0A1", std::string("\xC0\xA1")},
                 {"0900", std::string("\x09\x00", 2)},
                 {"FFFF", std::string("\xFF\xFF")},
                 {"0000", std::string("\x00\x00", 2)},
                 {"9FAF", std::string("\x9F\xAF")},
                 {"cd5c", std::nullopt},
                 {"C0a1", std::nullopt},
                 {"CDGG", std::nullopt},
                 {"G000", std::nullopt},
                 {"C0:1", std::nullopt},
                 {"C0@1", std::nullopt},
                 {"C0A", std::nullopt},
                 {"C0A1B", std::nullopt},
                 {" C0A", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TableKey> key = TableKey::Parse(c.name);
        // Past this check and the next line, both key and c.code hold a value and can be
        // dereferenced.
        ASSERT_EQ(key.has_value(), c.code.has_value());
        if (!key) continue;
        EXPECT_EQ(key->Code(), *c.code);
        // The cast matters where char is signed: there the byte C0 would compare as -64, not 192.
        EXPECT_EQ(key->Lead(), std::uint8_t((*c.code)[0]));
        EXPECT_EQ(key->Trail(), std::uint8_t((*c.code)[1]));
        EXPECT_EQ(key->Text(), c.name);  // written back as it was read
    }
}

TEST(TableKey, WritesItsCodeAsFourUpperCaseDigitsThatOrderAsTheCodes) {
    EXPECT_EQ(TableKey(0xC0, 0x0A).Text(), "C00A");
    EXPECT_EQ(TableKey(0x0F, 0xBF).Text(), "0FBF");
    EXPECT_EQ(TableKey(0xFF, 0x00).Code(), std::string("\xFF\x00", 2));
    // C009 before C00A crosses from "9" to "A", where the texts keep the order because ASCII puts
    // digits before upper-case letters.
    const TableKey ordered[] = {
        {0x00, 0xFF}, {0x0A, 0x00}, {0xC0, 0x09}, {0xC0, 0x0A}, {0xC1, 0x00}};
    for (std::size_t i = 1; i < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i - 1], ordered[i]) << ordered[i].Text();
        EXPECT_LT(ordered[i - 1].Text(), ordered[i].Text());
    }
    EXPECT_EQ(*TableKey::Parse("C0A1"), TableKey(0xC0, 0xA1));
}

TEST(UpperAscii, UpperCasesAsciiLettersOnly) {
    EXPECT_EQ(UpperAscii("c0a1"), "C0A1");
    // "`" and "{" are the neighbours of "a" and "z" in ASCII, so a range one too wide would change
    // them.
    EXPECT_EQ(UpperAscii("xyz{}@`"), "XYZ{}@`");
    EXPECT_EQ(UpperAscii("\xB0\xA1z"), "\xB0\xA1Z");  // GBK bytes stay
    EXPECT_EQ(UpperAscii(""), "");
}

}  // namespace
}  // namespace chartable
