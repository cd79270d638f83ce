// Every rule of the stage checker is a rule the game plays by: a stage the checker refuses fails
// in a headless run with the bot the way the checker's line says, and a stage it passes plays
// to its clear. Each case is one stage 1 in a copy of the shipped assets, checked and played.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/EventLogFile.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using Events = std::vector<nlohmann::json>;

struct Placement {
    std::string name;
    float x, z;
    int group;
    float delay;
    float yaw = 0;  // aimRotation's yaw in degrees
};

// A copy of the shipped assets whose stage 1 is these enemies on a 40 x 100 m ground, with the
// stage table's row 1 counting them.
std::string StageAssets(const QuiverTest::TempDataFolder& folder, const std::vector<Placement>& enemies) {
    const std::string assets = folder.Path() + "/assets";
    fs::copy(QUIVER_TEST_ASSET_DIR, assets, fs::copy_options::recursive);
    nlohmann::json children = nlohmann::json::array();
    children.push_back({{"name", "Ground"},
                        {"position", {0, 0, 40}},
                        {"components", {{{"type", "BoxCollider"}, {"center", {0, -0.5, 0}}, {"size", {40, 1, 100}}}}}});
    int groups = 0;
    for (const Placement& p : enemies) {
        children.push_back(
            {{"template", "Ingame/Character/Enemy"},
             {"name", p.name},
             {"position", {p.x, 0, p.z}},
             {"rotation", {0, 180, 0}},
             {"override", {{"#Enemy", {{"groupId", p.group}, {"shootDelay", p.delay}, {"aimRotation", {0, p.yaw}}}}}}});
        groups = std::max(groups, p.group);
    }
    const nlohmann::json stage = {
        {"name", "StageMesh_001"}, {"components", {{{"type", "StageMesh"}}}}, {"children", children}};
    std::ofstream(assets + "/resources/Ingame/StageMesh/StageMesh_001.json", std::ios::trunc) << stage.dump();
    const std::string table = assets + "/resources/Common/Data/StageData/StageData.csv";
    std::string rows = QuiverTest::ReadWholeFile(table);
    const auto first = rows.find("\n1,");
    rows.replace(first + 1, rows.find('\n', first + 1) - first - 1,
                 "1,Training Yard," + std::to_string(groups) + "," + std::to_string(enemies.size()));
    std::ofstream(table, std::ios::trunc) << rows;
    return assets;
}

Events Play(const QuiverTest::TempDataFolder& folder, const std::string& assets, int frames) {
    const std::string events = folder.Path() + "/events.jsonl";
    const auto run = QuiverTest::RunProgram(
        std::string(QUIVER_EXECUTABLE) + " --headless --bot --stage 1 --seed 1 --frames " + std::to_string(frames) +
            " --assets " + assets + " --data-dir " + folder.Path() + "/data --events " + events,
        folder.Path(), "game");
    EXPECT_EQ(run.status, 0) << run.err;
    return QuiverTest::ReadEventLog(events);
}

// The first event matching, or null.
const nlohmann::json* Find(const Events& events, const std::function<bool(const nlohmann::json&)>& matches) {
    for (const nlohmann::json& e : events)
        if (matches(e)) return &e;
    return nullptr;
}
auto Named(const char* event, const char* enemy = nullptr) {
    return [event, enemy](const nlohmann::json& e) {
        return e.at("event") == event && (!enemy || e.value("enemy", "") == enemy);
    };
}
auto Phase(const char* phase) {
    return [phase](const nlohmann::json& e) { return e.at("event") == "ingamePhase" && e.at("phase") == phase; };
}
// The last phase the match entered, or null.
const nlohmann::json* LastPhase(const Events& events) {
    const nlohmann::json* last = nullptr;
    for (const nlohmann::json& e : events)
        if (e.at("event") == "ingamePhase") last = &e;
    return last;
}
bool Cleared(const Events& events) {
    return Find(events, [](const nlohmann::json& e) {
               return e.at("event") == "ingameState" && e.at("state") == "ClearResult";
           }) != nullptr;
}

struct AgreementCase {
    const char* name;
    std::vector<Placement> enemies;
    const char* said;  // a piece of the checker's line for stage 1, or "ok"
    int frames;
    std::function<void(const Events&)> played;  // what the game's run shows
};

class StageCheckAgreesWithTheGameTest : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(StageCheckAgreesWithTheGameTest, TheCheckersLineIsWhatTheGameDoes) {
    const AgreementCase& c = GetParam();
    QuiverTest::TempDataFolder folder;
    const std::string assets = StageAssets(folder, c.enemies);
    const auto checked =
        QuiverTest::RunProgram(std::string(QUIVER_STAGE_CHECK) + " --assets " + assets + " 1", folder.Path(), "check");
    if (std::string(c.said) == "ok") {
        EXPECT_EQ(checked.status, 0) << checked.out;
    } else {
        EXPECT_EQ(checked.status, 1) << checked.out;
        EXPECT_NE(checked.out.find(c.said), std::string::npos) << checked.out;
    }
    c.played(Play(folder, assets, c.frames));
}

const AgreementCase Cases[] = {
    // The arrow flies straight on along the aim wherever its 20 m line ends: a far archer's
    // arrow arrives and is caught.
    {"FarPastTheAimLinePlays",
     {{"Far", 0, 80, 1, 0}},
     "ok",
     700,
     [](const Events& events) {
         EXPECT_NE(Find(events, Named("arrowCaught", "Far")), nullptr);
         EXPECT_TRUE(Cleared(events));
     }},
    // Aimed wide, the arrow crosses the player's plane where the checker says (3.28 m out).
    {"AWideAimCrossesThePlaneWhereTheCheckerSays",
     {{"Wide", 0, 9, 1, 0, 20}},
     "Wide: aimRotation: its arrow crosses the player's plane 3.28 m from the player's centre",
     300,
     [](const Events& events) {
         const nlohmann::json* shot = Find(events, Named("arrowShot", "Wide"));
         ASSERT_NE(shot, nullptr);
         const auto& p = shot->at("position");
         const auto& v = shot->at("velocity");
         const double t = -p[2].get<double>() / v[2].get<double>();
         const double x = p[0].get<double>() + v[0].get<double>() * t, y = p[1].get<double>() + v[1].get<double>() * t;
         EXPECT_NEAR(std::hypot(x, y - 1.2), 3.28, 0.005);
     }},
    // Released 2 s after the first, 1.4 s into the catch window: the bot has caught the first
    // arrow, the catch is over, and the late arrow flies on uncaught.
    {"AnArrowAfterTheCatchWindowOpensFliesOnUncaught",
     {{"Early", -1, 9, 1, 0}, {"Late", 1, 9, 1, 2.0f}},
     "Late: shootDelay: it releases 2.00 s after Early of the same group 1, 1.40 s after the catch window opens",
     700,
     [](const Events& events) {
         const nlohmann::json* late = Find(events, Named("arrowShot", "Late"));
         const nlohmann::json* catchEnds = Find(events, Phase("CatchPlay"));
         ASSERT_NE(late, nullptr);
         ASSERT_NE(catchEnds, nullptr);
         EXPECT_GT(late->at("frame"), catchEnds->at("frame"));
         EXPECT_EQ(Find(events, Named("arrowCaught", "Late")), nullptr);
     }},
    // Half a second apart, both arrows are out before the window opens and both are caught.
    {"ArrowsOutBeforeTheWindowOpensAreCaught",
     {{"Early", -1, 9, 1, 0}, {"Late", 1, 9, 1, 0.5f}},
     "ok",
     700,
     [](const Events& events) {
         const nlohmann::json* opens = Find(events, Phase("CatchControl"));
         const nlohmann::json* late = Find(events, Named("arrowShot", "Late"));
         ASSERT_NE(opens, nullptr);
         ASSERT_NE(late, nullptr);
         EXPECT_LT(late->at("frame"), opens->at("frame"));
         EXPECT_NE(Find(events, Named("arrowCaught", "Early")), nullptr);
         EXPECT_NE(Find(events, Named("arrowCaught", "Late")), nullptr);
         EXPECT_TRUE(Cleared(events));
     }},
    // A negative delay waits nothing: the same frame as a delay of 0.
    {"ANegativeDelayShootsAtOnce",
     {{"Eager", -1, 9, 1, -3}, {"Calm", 1, 9, 1, 0}},
     "Eager: shootDelay: -3.00 is below 0: the game shoots at once, as for 0",
     300,
     [](const Events& events) {
         const nlohmann::json* eager = Find(events, Named("arrowShot", "Eager"));
         const nlohmann::json* calm = Find(events, Named("arrowShot", "Calm"));
         ASSERT_NE(eager, nullptr);
         ASSERT_NE(calm, nullptr);
         EXPECT_EQ(eager->at("frame"), calm->at("frame"));
     }},
    // Groups 1 and 3: after group 1 the game waits for group 2's arrows, forever.
    {"AGroupGapStopsThePlay",
     {{"First", -1, 9, 1, 0}, {"Third", 1, 9, 3, 0}},
     "group 2 has no enemy (groups run 1 to 3 without gaps): the game waits for its arrows forever",
     900,
     [](const Events& events) {
         const nlohmann::json* last = LastPhase(events);
         ASSERT_NE(last, nullptr);
         EXPECT_EQ(last->at("phase"), "AutoPlay");
         EXPECT_EQ(last->at("group"), 2);
         EXPECT_EQ(Find(events, Named("arrowShot", "Third")), nullptr);
         EXPECT_FALSE(Cleared(events));
     }},
    {"GroupsWithoutAGapPlay",
     {{"First", -1, 9, 1, 0}, {"Second", 1, 9, 2, 0}},
     "ok",
     900,
     [](const Events& events) {
         EXPECT_NE(Find(events, Named("arrowCaught", "Second")), nullptr);
         EXPECT_TRUE(Cleared(events));
     }},
    // Group 0 is never called: its archer never shoots, and the stage clears past it.
    {"AnEnemyOfGroupZeroNeverShoots",
     {{"Idle", -1, 9, 0, 0}, {"Calm", 1, 9, 1, 0}},
     "Idle: groupId: 0 is below 1: groups play from 1 up, so it never shoots",
     700,
     [](const Events& events) {
         EXPECT_EQ(Find(events, Named("arrowShot", "Idle")), nullptr);
         EXPECT_TRUE(Cleared(events));
     }},
    // From behind the player the arrow is out of the catch view: the window runs out.
    {"AnArrowFromBehindCannotBeCaught",
     {{"Behind", 0, -4, 1, 0}},
     "Behind: position: z = -4.00: enemies stand on the player's +z side, where the catch view looks; an arrow "
     "from behind cannot be caught",
     500,
     [](const Events& events) {
         EXPECT_NE(Find(events, Named("arrowShot", "Behind")), nullptr);
         EXPECT_EQ(Find(events, Named("arrowCaught", "Behind")), nullptr);
         EXPECT_NE(Find(events, Named("playerCrashed")), nullptr);
         EXPECT_FALSE(Cleared(events));
     }},
    // No enemy at all: group 1 never shoots, and the match waits for it forever.
    {"AStageWithNoEnemiesStopsThePlay",
     {},
     "StageMesh_001: has no enemies",
     500,
     [](const Events& events) {
         const nlohmann::json* last = LastPhase(events);
         ASSERT_NE(last, nullptr);
         EXPECT_EQ(last->at("phase"), "AutoPlay");
         EXPECT_EQ(last->at("group"), 1);
         EXPECT_EQ(Find(events, Named("arrowShot")), nullptr);
         EXPECT_FALSE(Cleared(events));
     }},
};

INSTANTIATE_TEST_SUITE_P(Rules, StageCheckAgreesWithTheGameTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<AgreementCase>& info) { return info.param.name; });

}  // namespace
