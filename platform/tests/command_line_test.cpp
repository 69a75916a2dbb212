/*
 * Checks which command lines make CommandDraws answer true when build and render are the drawing
 * words. Each row becomes an argc and argv pair behind a program name, and the answer is compared
 * with the row's expectation. In these rows the drawing word has to come first and in exact case,
 * and a help or version option turns the answer to false only directly after it.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DrawCase {
    std::vector<std::string> arguments;  // after the program
    bool draws;
};

class CommandDrawsCase : public testing::TestWithParam<DrawCase> {};

TEST_P(CommandDrawsCase, OnlyADrawingWordThatRunsItsJobNeedsQtGui) {
    std::vector<std::string> texts{"glyphkiln"};
    texts.insert(texts.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // Filled only once texts is complete: the pointers lead into its strings, and a later
    // insertion could move them.
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    EXPECT_EQ(platform::CommandDraws(int(argv.size()), argv.data(),
                                     {QStringLiteral("build"), QStringLiteral("render")}),
              GetParam().draws);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandDrawsCase,
    testing::Values(DrawCase{{"build"}, true}, DrawCase{{"render", "a.bin"}, true},
                    DrawCase{{"build", "--shadow", "A"}, true},
                    // Help after an option may be that option's value: the job may run.
                    DrawCase{{"build", "--font", "--help"}, true},
                    DrawCase{{"build", "-C", "x", "--version"}, true},
                    DrawCase{{"build", "--help"}, false}, DrawCase{{"build", "-h"}, false},
                    DrawCase{{"render", "--help-all"}, false},
                    DrawCase{{"build", "--version", "--shadow", "A"}, false},
                    DrawCase{{"--version"}, false}, DrawCase{{"-v", "build"}, false},
                    DrawCase{{"--help", "build"}, false}, DrawCase{{"spacing", "A"}, false},
                    DrawCase{{"Build"}, false}, DrawCase{{}, false}));

}  // namespace
