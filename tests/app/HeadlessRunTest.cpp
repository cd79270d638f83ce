// Boots the real game executable headless and reads its event log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TestSupport.h"

namespace {

struct GameRun {
    int status = -1;
    std::vector<nlohmann::json> events;
    std::string errors;
};

GameRun RunGame(const QuiverTest::TempDataFolder& folder, const std::string& arguments, const std::string& inputScript = "") {
    const std::string input = folder.Path() + "/input.jsonl";
    const std::string events = folder.Path() + "/events.jsonl";
    const std::string errors = folder.Path() + "/stderr.txt";
    std::string command = std::string(QUIVER_EXECUTABLE) + " --headless --data-dir " + folder.Path() + " --events " + events +
                          " " + arguments;
    if (!inputScript.empty()) {
        std::ofstream(input) << inputScript;
        command += " --input " + input;
    }
    command += " 2>" + errors;
    GameRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream log(events);
    for (std::string line; std::getline(log, line);) run.events.push_back(nlohmann::json::parse(line));
    std::ifstream err(errors);
    run.errors.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

std::vector<nlohmann::json> Named(const GameRun& run, const std::string& name) {
    std::vector<nlohmann::json> found;
    for (const auto& e : run.events)
        if (e.at("event") == name) found.push_back(e);
    return found;
}

const std::string Tap =
    "# a tap in the middle of the screen\n"
    "{\"frame\": 30, \"device\": \"finger\", \"action\": \"down\", \"position\": [270, 480]}\n"
    "{\"frame\": 33, \"device\": \"finger\", \"action\": \"up\", \"position\": [270, 480]}\n";

TEST(HeadlessRunTest, ATapChangesSceneAndLeavesExactlyOneRootWithItsChildren) {
    QuiverTest::TempDataFolder folder;
    const GameRun run = RunGame(folder, "--frames 120", Tap);
    ASSERT_EQ(run.status, 0) << run.errors;

    const auto loaded = Named(run, "sceneLoaded");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].at("scene"), "Boot");
    EXPECT_EQ(loaded[1].at("scene"), "Second");
    EXPECT_GT(loaded[1].at("frame").get<int>(), 33) << "the change follows the release";
    const auto unloaded = Named(run, "sceneUnloaded");
    ASSERT_EQ(unloaded.size(), 1u);
    EXPECT_EQ(unloaded[0].at("scene"), "Boot");
    ASSERT_EQ(Named(run, "primarySceneChanged").size(), 1u);

    const auto ended = Named(run, "runEnded");
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].at("frame"), 120);
    const auto& scenes = ended[0].at("scenes");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].at("name"), "Second");
    const auto& persistent = ended[0].at("persistent");
    int roots = 0;
    for (const auto& object : persistent) {
        if (object.at("name") != "Root") continue;
        ++roots;
        EXPECT_EQ(object.at("children"), nlohmann::json::parse(R"(["EventSystem","SoundManager","EffectManager"])"));
    }
    EXPECT_EQ(roots, 1);
}

TEST(HeadlessRunTest, WithoutATapTheBootSceneStays) {
    QuiverTest::TempDataFolder folder;
    const GameRun run = RunGame(folder, "--frames 60");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Named(run, "sceneLoaded").size(), 1u);
    EXPECT_TRUE(Named(run, "sceneUnloaded").empty());
}

TEST(HeadlessRunTest, AMouseClickCountsAsATapOnTheDesktop) {
    QuiverTest::TempDataFolder folder;
    const GameRun run = RunGame(folder, "--frames 90",
                            "{\"frame\": 10, \"device\": \"mouse\", \"action\": \"down\", \"position\": [10, 10]}\n"
                            "{\"frame\": 10, \"device\": \"mouse\", \"action\": \"up\", \"position\": [10, 10]}\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(Named(run, "sceneLoaded").size(), 2u) << "a click within one frame is still a click";
}

TEST(HeadlessRunTest, BadArgumentsAndScriptsStopWithAClearMessage) {
    QuiverTest::TempDataFolder folder;
    struct Case {
        std::string arguments;
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"--frames zero", "", "--frames needs a whole number"},
        {"--bogus", "", "unknown option '--bogus'"},
        {"--frames 10", "{\"frame\": 1, \"device\": \"toe\", \"action\": \"down\", \"position\": [1, 1]}\n",
         "input.jsonl:1: \"device\" must be"},
        {"--frames 10", "\n{not json\n", "input.jsonl:2: not a JSON object"},
        {"--frames 10 --assets /nonexistent", "", "scene list"},
    };
    for (const auto& c : cases) {
        const GameRun run = RunGame(folder, c.arguments, c.script);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.arguments << " said: " << run.errors;
    }
}

}  // namespace
