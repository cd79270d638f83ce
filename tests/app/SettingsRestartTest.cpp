// The home screen's switches outlive the program: a run that taps the sound and vibration buttons
// off is followed by a run of the bot in the same data folder that plays a match in silence and
// without a buzz, and taps that turn them on again bring both back.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/HeadlessGameRun.h"
#include "tests/support/TestSupport.h"

namespace {

struct Counted {
    int status = -1;
    int sounds = 0, buzzes = 0, catches = 0, settings = 0;
    std::string errors;
};

// A run in the shared data folder, its event log named after it, with its events counted.
Counted RunGame(const std::string& folder, const std::string& name, const std::string& arguments) {
    const AppTest::GameRun run =
        AppTest::RunHeadlessGame(folder, folder + "/data", folder + "/" + name + "-events.jsonl", arguments, name);
    Counted counted;
    counted.status = run.status;
    counted.errors = run.errors;
    for (const nlohmann::json& e : run.events) {
        const std::string event = e.at("event");
        counted.sounds += event == "soundPlayed";
        counted.buzzes += event == "vibrate";
        counted.catches += event == "arrowCaught";
        counted.settings += event == "settingChanged";
    }
    return counted;
}

// Taps both buttons once the home screen is up (540 x 960: the buttons sit 60 px in from the top
// corners), then lets the run end on the home screen.
std::string TapBothButtons(const std::string& folder) {
    const std::string path = folder + "/buttons.jsonl";
    std::ofstream script(path);
    script << R"({"frame": 90, "device": "finger", "action": "down", "position": [60, 900]})"
              "\n"
           << R"({"frame": 92, "device": "finger", "action": "up", "position": [60, 900]})"
              "\n"
           << R"({"frame": 100, "device": "finger", "action": "down", "position": [480, 900]})"
              "\n"
           << R"({"frame": 102, "device": "finger", "action": "up", "position": [480, 900]})"
              "\n";
    return path;
}

TEST(SettingsRestartTest, SwitchesSetOnTheHomeScreenHoldInTheNextRun) {
    QuiverTest::TempDataFolder folder;
    const std::string taps = TapBothButtons(folder.Path());
    const std::string bot = "--bot --stage 1 --seed 2 --dt 0.033333 --frames 300";

    const Counted first = RunGame(folder.Path(), "off", "--input " + taps + " --frames 140");
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(first.settings, 2);

    const Counted silent = RunGame(folder.Path(), "silent", bot);
    ASSERT_EQ(silent.status, 0) << silent.errors;
    ASSERT_GT(silent.catches, 0) << "the bot played";
    EXPECT_EQ(silent.sounds, 0);
    EXPECT_EQ(silent.buzzes, 0);

    const Counted back = RunGame(folder.Path(), "on", "--input " + taps + " --frames 140");
    ASSERT_EQ(back.status, 0) << back.errors;
    const Counted loud = RunGame(folder.Path(), "loud", bot);
    ASSERT_EQ(loud.status, 0) << loud.errors;
    EXPECT_GT(loud.sounds, 0);
    EXPECT_EQ(loud.buzzes, loud.catches);
}

}  // namespace
