// The game's own flags on top of the shared argument parser.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// Checks the parser through its two results: options that test false on failure, and an error text
// the caller passes in. Both spellings are mixed in one call, so a value taken from the wrong
// place would shift the flags after it.
TEST(CommandLineTest, FlagsTakeTheirValueAfterASpaceOrAnEqualsSign) {
    std::string error;
    const auto options = QuiverApp::ParseCommandLine(
        {"--headless", "--frames=30", "--dt", "0.02", "--size=360x640", "--seed=7", "--input", "in.jsonl"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->frames, 30);
    EXPECT_FLOAT_EQ(options->deltaTime, 0.02f);
    EXPECT_EQ(options->width, 360);
    EXPECT_EQ(options->height, 640);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->inputPath, "in.jsonl");

    // An empty argument list is valid and yields the defaults, here a 540 x 960 size.
    const auto defaults = QuiverApp::ParseCommandLine({}, error);
    ASSERT_TRUE(defaults) << error;
    EXPECT_EQ(defaults->width, 540);
    EXPECT_EQ(defaults->height, 960);
}

// Each case pairs arguments with the whole message expected, compared for equality, so a change of
// wording in the parser must be made here too.
TEST(CommandLineTest, BadValuesAndWindowlessFlagsInAWindowAreOneLine) {
    struct Case {
        Args args;
        std::string error;
    };
    // The first four cases carry no --headless and are refused for that reason alone: 10 frames or
    // a step of 0.1 would be valid values in a headless run. The --dt cases that follow put
    // --headless first, so that the value itself is what gets refused. "-1" after --seed is read
    // as its value and not as another flag, and --events at the end of the list has nothing left
    // to take.
    const Case cases[] = {
        {{"--frames", "10"}, "--frames only works with --headless: a window runs until it is closed"},
        {{"--dt=0.1"}, "--dt only works with --headless: a window runs at the display's pace"},
        {{"--input", "tap.jsonl"}, "--input only works with --headless: in a window the mouse and touches play"},
        {{"--gl"}, "--gl only works with --headless: a window always draws with GL"},
        {{"--headless", "--dt", "0"}, "--dt needs seconds above 0 and at most 1, not '0'"},
        {{"--headless", "--dt", "1,5"}, "--dt needs seconds above 0 and at most 1, not '1,5'"},
        // Plain decimals only, on every tool chain (the web's reads them through the C library).
        {{"--headless", "--dt", "0x1p-2"}, "--dt needs seconds above 0 and at most 1, not '0x1p-2'"},
        {{"--headless", "--dt", "inf"}, "--dt needs seconds above 0 and at most 1, not 'inf'"},
        {{"--headless", "--dt", " 0.5"}, "--dt needs seconds above 0 and at most 1, not ' 0.5'"},
        {{"--headless", "--dt", "+0.5"}, "--dt needs seconds above 0 and at most 1, not '+0.5'"},
        {{"--size", "540"}, "--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192 (e.g. 540x960), not '540'"},
        {{"--size", "10x960"},
         "--size needs WIDTHxHEIGHT in pixels, each from 64 to 8192 (e.g. 540x960), not '10x960'"},
        {{"--seed", "-1"}, "--seed needs a whole number of at least 0, not '-1'"},
        {{"--events"}, "--events needs a value"},
    };
    for (const Case& c : cases) {
        // A fresh text for each case, so a message left by the previous one cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(QuiverApp::ParseCommandLine(c.args, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(CommandLineTest, HelpListsEveryFlagAndVersionNamesTheBuild) {
    std::string error;
    // The result is used without a check because both flags must parse successfully when given
    // alone; they only set a field.
    EXPECT_TRUE(QuiverApp::ParseCommandLine({"--help"}, error)->help);
    EXPECT_TRUE(QuiverApp::ParseCommandLine({"--version"}, error)->version);
    const std::string help = QuiverApp::UsageText();
    for (const char* flag : {"--headless", "--frames N", "--dt S", "--input FILE", "--events FILE", "--data-dir DIR",
                             "--assets DIR", "--seed N", "--size WxH", "--screenshot F:FILE", "--verbose", "--version"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(QuiverApp::VersionText().rfind("quiver ", 0), 0u);
}

}  // namespace
