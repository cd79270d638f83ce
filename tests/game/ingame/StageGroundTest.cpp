// What the stage checker's ground rule stands for: a beaten enemy falls as a ragdoll onto the
// stage's BoxCollider ground, and with no ground under it, it falls forever.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/game/ingame/ActorTestSupport.h"

namespace {

using namespace ActorTest;

class StageGroundTest : public ActorFixture, public ::testing::WithParamInterface<bool> {
protected:
    // A copy of the shipped assets whose stage 1 keeps its Ground child or loses it.
    void UseStageOne(bool withGround) {
        namespace fs = std::filesystem;
        const std::string assets = folder.Path() + "/assets";
        fs::copy(QUIVER_TEST_ASSET_DIR, assets, fs::copy_options::recursive);
        const std::string file = assets + "/resources/Ingame/StageMesh/StageMesh_001.json";
        nlohmann::json stage = nlohmann::json::parse(std::ifstream(file));
        if (!withGround) {
            auto& children = stage.at("children");
            for (auto child = children.begin(); child != children.end();)
                child = child->value("name", "") == "Ground" ? children.erase(child) : std::next(child);
        }
        std::ofstream(file, std::ios::trunc) << stage.dump();
        Platform::Resources::SetAssetRoot(assets);
    }
    QuiverTest::TempDataFolder folder;
};

TEST_P(StageGroundTest, ABeatenEnemyComesToRestOnTheGroundOrFallsForeverWithout) {
    const bool withGround = GetParam();
    UseStageOne(withGround);
    Project::Player* player = SpawnPlayer();
    ASSERT_NE(player, nullptr);
    Project::StageMesh* stage = SpawnStage(1, player);
    ASSERT_NE(stage, nullptr);
    Project::Enemy& enemy = *stage->AllEnemies().front();
    Frames(2);
    stage->BeatEnemies(1);
    Frames(180);  // 3 s
    const float hipsY = enemy.GetSceneObject().Find("Mannequin/Hips")->GetTransform().Position().y;
    if (withGround) {
        EXPECT_GT(hipsY, -0.1f) << "it lies on the ground";
        EXPECT_LT(hipsY, 0.4f) << "it fell down";
    } else {
        // Free fall for 3 s is some 44 m.
        EXPECT_LT(hipsY, -20.0f) << "nothing holds it";
    }
}

INSTANTIATE_TEST_SUITE_P(Ground, StageGroundTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return info.param ? std::string("OnTheGround") : std::string("WithNoGround");
});

}  // namespace
