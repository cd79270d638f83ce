// The flags that choose how a run plays: the stage, the bot and the input recording.

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(PlayFlagsTest, StageBotAndRecordAreReadAndBadValuesRefused) {
    std::string error;
    const auto options =
        QuiverApp::ParseCommandLine({"--headless", "--stage", "9", "--bot", "--record", "r.jsonl"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->stage, 9);
    EXPECT_TRUE(options->bot);
    EXPECT_EQ(options->recordPath, "r.jsonl");

    // The player's name rides on --bot; the expert is the default.
    const auto casual = QuiverApp::ParseCommandLine({"--headless", "--bot", "casual", "--seed", "4"}, error);
    ASSERT_TRUE(casual) << error;
    EXPECT_TRUE(casual->bot);
    EXPECT_EQ(casual->botProfile, "casual");
    EXPECT_EQ(casual->seed, 4u);
    EXPECT_EQ(options->botProfile, "");

    struct Bad {
        std::vector<std::string> args;
        std::string message;
    };
    const Bad bad[] = {
        {{"--stage", "0"}, "at least 1"},
        {{"--stage", "two"}, "at least 1"},
        {{"--stage"}, "--stage needs a value"},
        {{"--record"}, "--record needs a value"},
        {{"--headless", "--bot", "--input", "x.jsonl"}, "give one of them"},
        {{"--headless", "--bot", "pro"}, "pro"},
    };
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_FALSE(QuiverApp::ParseCommandLine(b.args, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
    }
}

}  // namespace
