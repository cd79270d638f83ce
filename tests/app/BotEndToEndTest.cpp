// The real game executable played by its built-in player, headless: it clears the eight stages
// in one run, and a recorded run replays to the same event log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/HeadlessGameRun.h"
#include "tests/support/TestSupport.h"

namespace {

using AppTest::GameRun;
using AppTest::Named;

// A run whose data folder and event log are named after it, so runs side by side keep theirs.
GameRun RunGame(const std::string& folder, const std::string& name, const std::string& arguments) {
    return AppTest::RunHeadlessGame(folder, folder + "/" + name + "-data", folder + "/" + name + "-events.jsonl",
                                    arguments, name);
}

std::vector<std::string> States(const GameRun& run) {
    std::vector<std::string> states;
    for (const auto& e : Named(run, "ingameState")) states.push_back(e.at("state"));
    return states;
}

TEST(BotEndToEndTest, TheBotClearsStagesOneToEightInOneRunAndStageNineLoadsTheFirstTemplate) {
    QuiverTest::TempDataFolder folder;
    // A fixed 1/30 s frame keeps the run short under the sanitizers. The bot reaches stage 9 after
    // about 126 s of game time (3,800 frames); 4,400 frames leave room for slower stages.
    const GameRun run = RunGame(folder.Path(), "bot", "--bot --stage 1 --seed 7 --dt 0.033333 --frames 4400");
    ASSERT_EQ(run.status, 0) << run.errors;

    std::vector<int> stages, templates;
    for (const auto& e : Named(run, "stageLoaded")) {
        stages.push_back(e.at("stageId"));
        templates.push_back(e.at("template"));
    }
    ASSERT_GE(stages.size(), 9u) << run.errors << "\nstates: " << nlohmann::json(States(run)).dump();
    // The size check above must stop the test first, because this range and templates[8] both read
    // the ninth load. A lost stage would be loaded again and show as a repeat, such as 1, 2, 2, 3.
    EXPECT_EQ(std::vector<int>(stages.begin(), stages.begin() + 9), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}))
        << "no stage was lost and retried";
    EXPECT_EQ(templates[8], 1) << "stage 9 loads template 1";

    int clears = 0;
    for (const std::string& state : States(run)) {
        EXPECT_NE(state, "LoseResult");
        clears += state == "ClearResult";
    }
    // A lower bound, as the frames left after stage 9 loads may bring one more clear.
    EXPECT_GE(clears, 8);
}

TEST(BotEndToEndTest, TheBotTapsTheHomeScreenHalfASecondAfterTheFadeHasClearedIt) {
    QuiverTest::TempDataFolder folder;
    const GameRun run = RunGame(folder.Path(), "home", "--bot --stage 1 --seed 1 --dt 0.02 --frames 150");
    ASSERT_EQ(run.status, 0) << run.errors;
    double loadingGone = -1, started = -1;
    for (const auto& e : run.events) {
        if (e.at("event") == "sceneUnloaded" && e.at("scene") == "Loading") loadingGone = e.at("time");
        if (e.at("event") == "ingameState" && e.at("state") == "Playing" && started < 0) started = e.at("time");
    }
    ASSERT_GE(loadingGone, 0) << run.eventText;
    ASSERT_GE(started, 0) << "the bot started the match\n" << run.eventText;
    // The loading screen goes behind black; the fade back takes 0.2 s, and only then is the home
    // screen seen. The tap comes 0.5 s later, plus the finger's short way to the middle.
    const double seenFor = started - (loadingGone + 0.2);
    EXPECT_GE(seenFor, 0.5 - 0.02 - 1e-6);
    EXPECT_LE(seenFor, 0.5 + 0.3);
}

// Both runs share stage, seed, frame time and frame count, 700 frames or about 23 s of game time;
// only the source of the input differs. The clear in the first run proves that the compared log
// covers a whole stage and not just an idle screen.
TEST(BotEndToEndTest, ARecordedBotRunReplaysToTheSameEventLog) {
    QuiverTest::TempDataFolder folder;
    const std::string recording = folder.Path() + "/recorded.jsonl";
    const std::string common = " --stage 1 --seed 3 --dt 0.033333 --frames 700";
    const GameRun played = RunGame(folder.Path(), "played", "--bot --record " + recording + common);
    ASSERT_EQ(played.status, 0) << played.errors;
    std::vector<std::string> states = States(played);
    ASSERT_NE(std::find(states.begin(), states.end(), "ClearResult"), states.end())
        << "the bot clears stage 1 in the recorded run: " << nlohmann::json(states).dump();

    const GameRun replayed = RunGame(folder.Path(), "replayed", "--input " + recording + common);
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.eventText, played.eventText);
}

}  // namespace
