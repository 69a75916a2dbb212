/*
 * Checks conversion between QString and GBK bytes in both directions, including bytes cut inside a
 * character and characters GBK cannot hold.
 */
#include "platform/gbk.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

namespace {

TEST(Gbk, ConvertsBothWaysAsCodePage936) {
    EXPECT_EQ(platform::QStringToGbk(QString::fromUtf8("晄")), std::string("\x95\x73"));
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \xEE escape.
    EXPECT_EQ(platform::QStringToGbk(QString::fromUtf8("最a")), std::string("\xD7\xEE"
                                                                            "a"));
    EXPECT_EQ(platform::GbkToQString("\xA1\xF6"), QString::fromUtf8("■"));
    EXPECT_EQ(platform::GbkToQString("\x80"), QString::fromUtf8("€"));  // code page 936 maps 0x80
}

TEST(Gbk, EachTextIsDecodedOnItsOwn) {
    // A value cut after a lead byte must not join the next value into one character.
    const auto alone = [](const char* bytes) -> QString {
        return QStringDecoder("GBK").decode(bytes);
    };
    // A decoder still holding B0 would join it with the A1 of the next call; the second round
    // repeats this after a complete character.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(platform::GbkToQString("\xB0"), alone("\xB0"));
        EXPECT_EQ(platform::GbkToQString("\xA1"), alone("\xA1"));
        EXPECT_EQ(platform::GbkToQString("a\xB0"), alone("a\xB0"));
        EXPECT_EQ(platform::GbkToQString("\xA1\xF6"), QString::fromUtf8("■"));
    }
}

TEST(Gbk, RefusesCharactersWithoutACode) {
    // One character without a code fails the whole text, although the "a" before it could be
    // converted.
    EXPECT_FALSE(platform::QStringToGbk(QString::fromUtf8("a😀")).has_value());
    EXPECT_FALSE(platform::QStringToGbk(QString::fromUtf8("한")).has_value());
}

}  // namespace
