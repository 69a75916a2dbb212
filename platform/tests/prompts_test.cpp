/*
 * Checks how RunGuarded reports exceptions, using ScriptedPrompts to record what would be shown,
 * and the conversions of message text and font heights.
 */
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/testing/scripted_prompts.h"

namespace {

using platform::testing::ScriptedPrompts;

TEST(RunGuarded, ShowsAnEscapingErrorWithTheFullStopRuleAndGoesOn) {
    ScriptedPrompts prompts;
    int reached = 0;
    EXPECT_FALSE(platform::RunGuarded(prompts, [&] {
        reached = 1;
        throw platform::Error(QStringLiteral("File not found"));
    }));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(prompts.Errors(), QStringList{"File not found."});
    EXPECT_TRUE(platform::RunGuarded(prompts, [&] { reached = 2; }));
    // Still one entry from the failed call: a run that succeeds shows nothing.
    EXPECT_EQ(prompts.shown.size(), 1u);
}

TEST(RunGuarded, ShowsStandardLibraryErrorsToo) {
    ScriptedPrompts prompts;
    platform::RunGuarded(prompts, [] { throw std::runtime_error("unexpected failure"); });
    EXPECT_EQ(prompts.Errors(), QStringList{"unexpected failure."});
}

// A CR LF pair becomes one line break, not two.
TEST(MessageBoxText, TurnsTheCarriageReturnIntoALineBreak) {
    EXPECT_EQ(platform::MessageBoxText("a\rb"), "a\nb");
    EXPECT_EQ(platform::MessageBoxText("a\r\nb"), "a\nb");
}

// 16 points are 16 * 96 / 72 = 21.33 pixels, rounded to 21; going back gives 15.75 points, which
// returns to 21.
TEST(FontHeights, PointsAtNinetySixDotsPerInch) {
    EXPECT_EQ(platform::PixelsFromPoints(16), 21);
    EXPECT_DOUBLE_EQ(platform::PointsFromPixels(21), 15.75);
    EXPECT_EQ(platform::PixelsFromPoints(platform::PointsFromPixels(21)), 21);
}

}  // namespace
