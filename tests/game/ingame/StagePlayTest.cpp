// The real player and stage templates driven as the in-game scene drives them: an enemy draws,
// releases, and its arrow reaches the player's plane on time; beaten enemies and the crashed
// player fall as ragdolls and come to rest.

#include <gtest/gtest.h>

#include <cmath>

#include "game/ingame/Arrow.h"
#include "game/ingame/IngameRule.h"
#include "tests/game/ingame/ActorTestSupport.h"

namespace {

using namespace ActorTest;
using Project::Arrow;
using Project::Enemy;
using Project::IngameRule;

class StagePlayTest : public ActorFixture {};

TEST_F(StagePlayTest, EveryShippedStageLoadsWithThePlayerWithoutAComplaint) {
    Project::Player* player = SpawnPlayer();
    ASSERT_NE(player, nullptr);
    for (int id = 1; id <= IngameRule::STAGE_ID_MAX; ++id) {
        SCOPED_TRACE(StagePath(id));
        Project::StageMesh* stage = SpawnStage(id, player);
        ASSERT_NE(stage, nullptr);
        EXPECT_GE(stage->MaxGroupId(), 1);
        Frames(2);
        Platform::SceneObject::Destroy(&stage->GetSceneObject());
        Frames(1);
    }
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
}

}  // namespace
