// The in-game scene through the real scene files and scripted touches: the home screen, AutoPlay,
// the catch window, the counter-attack, the results and the reloads they lead to.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "game/ingame/Character.h"
#include "game/ingame/LayerId.h"
#include "game/ingame/Player.h"
#include "game/ingame/ScreenView.h"
#include "game/ingame/StageMesh.h"
#include "game/ingame/TargetMarkerGroup.h"
#include "platform/core/EventLog.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "tests/game/ingame/IngameSceneTestSupport.h"
#include "tests/support/EventLogFile.h"

using namespace IngameTest;
using Platform::Vec3;

namespace {

// The event log of the test, read back.
struct LoggedRun {
    std::string path;
    explicit LoggedRun(const std::string& folder) : path(folder + "/events.jsonl") {
        EXPECT_TRUE(Platform::EventLog::Open(path));
    }
    ~LoggedRun() { Platform::EventLog::Close(); }
    std::vector<nlohmann::json> Named(const std::string& name) const {
        return QuiverTest::EventsNamed(QuiverTest::ReadEventLog(path), name);
    }
};

template <class T>
bool AnyShown(Platform::World& world) {
    for (std::size_t s = 0; s < world.SceneCount(); ++s)
        for (std::size_t r = 0; r < world.SceneAt(s).RootCount(); ++r)
            if (world.SceneAt(s).Root(r).GetComponentInChildren<T>()) return true;
    return false;
}

float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }

using IngameSceneTest = GameFixture;

TEST_F(IngameSceneTest, AfterLoadTheHomeScreenWaitsWithThePlayerHiddenAndTheCameraAtTheAnchor) {
    BootToHome();
    Project::IngameScene& scene = *Scene();
    EXPECT_TRUE(AnyShown<Project::HomeView>(world));
    EXPECT_FALSE(AnyShown<Project::TargetMarkerGroup>(world)) << "the marker group is hidden";
    EXPECT_FALSE(Access::GetPlayer(scene)->Character()->IsMeshShown());
    EXPECT_LT(Distance(Access::Fader(scene)->GetTransform().Position(),
                       Access::CounterAttackAnchor(scene)->GetTransform().Position()),
              1e-4f);
    EXPECT_EQ(Access::CatchBufferSize(scene), static_cast<std::size_t>(Project::IngameScene::CATCH_RAYCAST_HIT_NUM));
    EXPECT_EQ(Access::LocalTimeScale(scene), 1.0f);
    EXPECT_EQ(Access::Group(scene), 1);
    // The shipped physics layer settings are in force, as the game has them.
    EXPECT_TRUE(Platform::Physics::GetIgnoreLayerCollision(Project::LayerId::ARROW, Project::LayerId::ENEMY));
    EXPECT_TRUE(Platform::Physics::GetIgnoreLayerCollision(Project::LayerId::PLAYER_PLANE, Project::LayerId::PLAYER));
    EXPECT_FALSE(Platform::Physics::GetIgnoreLayerCollision(Project::LayerId::PLAYER, Project::LayerId::DEFAULT));
}

// stage number -> the template it loads: 1 and 9 load 001, 8 and 16 load 008
struct StageFold {
    int stage;
    const char* name;
};
class StageFoldTest : public GameFixture, public ::testing::WithParamInterface<StageFold> {};

TEST_P(StageFoldTest, StageNumbersFoldOntoTheEightTemplates) {
    BootToHome(GetParam().stage);
    const Project::StageMesh* mesh = Access::Stage(*Scene());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetSceneObject().Name(), GetParam().name);
}
INSTANTIATE_TEST_SUITE_P(Stages, StageFoldTest,
                         ::testing::Values(StageFold{1, "StageMesh_001"}, StageFold{9, "StageMesh_001"},
                                           StageFold{8, "StageMesh_008"}, StageFold{16, "StageMesh_008"}),
                         [](const auto& info) { return "Stage" + std::to_string(info.param.stage); });

TEST_F(IngameSceneTest, AutoPlayRunsSixTenthsOfALocalSecondFromTheGroupsFirstArrow) {
    BootToHome();
    Project::IngameScene& scene = *Scene();
    Tap();
    EXPECT_EQ(Access::GetState(scene), State::Playing);
    EXPECT_EQ(Access::GetPhase(scene), Phase::AutoPlay);
    EXPECT_FALSE(AnyShown<Project::HomeView>(world));

    // Before the first arrow is out the timer does not run.
    ASSERT_TRUE(RunUntil([&] { return Access::Stage(scene)->CountEnemyShootArrows(1) > 0; }, 5));
    const float firstArrow = Now();
    ASSERT_TRUE(RunUntil([&] { return Access::GetPhase(scene) != Phase::AutoPlay; }, 2));
    // The timer runs from the first frame with an arrow out: 0.6 s, give or take the frame.
    EXPECT_NEAR(Now() - firstArrow, 0.6f, Dt * 1.5f);
    // With the dodge rule off the expiry goes through DodgePlay to the catch window at once.
    EXPECT_EQ(Access::GetPhase(scene), Phase::CatchControl);
}

TEST_F(IngameSceneTest, AMissedCatchWindowCrashesThePlayerAndTheLoseTapReplaysTheSameStage) {
    LoggedRun log(data.Path());
    BootToHome(5);
    Project::IngameScene& scene = *Scene();
    ASSERT_TRUE(StartAndWaitForCatchWindow());
    const float opened = Now();
    EXPECT_FLOAT_EQ(Access::LocalTimeScale(scene), 0.3f);
    // Two seconds of game time, and the failure in the frame after the one that used it up.
    ASSERT_TRUE(RunUntil([&] { return Access::GetState(scene) != State::Playing; }, 3));
    EXPECT_EQ(Access::GetState(scene), State::DodgeFailed);
    EXPECT_NEAR(Now() - opened, 2.0f, Dt * 2.5f);
    EXPECT_EQ(Access::LocalTimeScale(scene), 1.0f);
    EXPECT_FALSE(Access::Hands(scene)->ActiveSelf()) << "the first-person hands go";
    EXPECT_TRUE(Access::GetPlayer(scene)->Character()->IsMeshShown());

    std::vector<int> counts;
    for (const auto& e : log.Named("countdown")) counts.push_back(e.at("value"));
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0}));

    // The failure swing: 0.1 s from -90 to -86 degrees, then the lose screen.
    float lastInFailure = Access::CameraDegree(scene);
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Access::GetState(scene) == State::LoseResult) return true;
            lastInFailure = Access::CameraDegree(scene);
            return false;
        },
        1));
    EXPECT_NEAR(lastInFailure, -86.0f, 1e-4f);
    EXPECT_TRUE(AnyShown<Project::LoseResultView>(world));
    EXPECT_EQ(log.Named("playerCrashed").size(), 1u);
    // The orbit goes on from -86 degrees in swings of 4 degrees per 0.1 s, never jumping.
    float last = Access::CameraDegree(scene);
    EXPECT_GT(last, -86.0f);
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float step = Access::CameraDegree(scene) - last;
        EXPECT_GE(step, 0.0f);
        EXPECT_LE(step, 40.0f * Dt + 1e-3f);
        last = Access::CameraDegree(scene);
    }
    // A frame may pass between two swings (the scheduler resumes a waiting routine in the frame
    // after its nested one ended): 10 swings of 4 degrees take 60 to 70 frames.
    EXPECT_GT(last, -86.0f + 34.0f);

    Platform::Handle<Platform::SceneObject> before(&scene.GetSceneObject());
    Tap();
    ASSERT_TRUE(RunUntil([&] { return !before && Scene() && Access::GetState(*Scene()) == State::Home; }, 5));
    EXPECT_EQ(Data().StageId(), 5) << "a loss keeps the stage";
}

TEST_F(IngameSceneTest, CatchingTheGroupThrowsTheArrowsBackAndTheNextGroupStartsAtTheRelease) {
    LoggedRun log(data.Path());
    BootToHome(8);
    Project::IngameScene& scene = *Scene();
    ASSERT_GE(Access::Stage(scene)->MaxGroupId(), 2);
    ASSERT_TRUE(StartAndWaitForCatchWindow());
    ASSERT_TRUE(CatchEveryArrow());
    EXPECT_EQ(Access::GetPhase(scene), Phase::CatchPlay);
    const float caught = Now();
    ASSERT_TRUE(RunUntil([&] { return Access::GetPhase(scene) == Phase::CounterAttack; }, 1));
    EXPECT_NEAR(Now() - caught, 0.5f + Dt, Dt * 1.5f) << "0.5 s and one frame";
    EXPECT_FALSE(Access::Hands(scene)->ActiveSelf());
    EXPECT_TRUE(Access::GetPlayer(scene)->Character()->IsMeshShown());

    // At the release the next group's AutoPlay begins in the same frame.
    ASSERT_TRUE(RunUntil([&] { return !log.Named("counterArrowsReleased").empty(); }, 4));
    const auto released = log.Named("counterArrowsReleased").front();
    EXPECT_EQ(released.at("group"), 1);
    EXPECT_EQ(Access::GetPhase(scene), Phase::AutoPlay);
    EXPECT_EQ(Access::Group(scene), 2);

    // The thrown-at group falls 0.5 s after the release, when the hands come back.
    ASSERT_TRUE(RunUntil([&] { return !log.Named("enemyBeaten").empty(); }, 1));
    const auto beaten = log.Named("enemyBeaten");
    EXPECT_NEAR(beaten.front().at("time").get<double>() - released.at("time").get<double>(), 0.5, Dt * 1.5);
    EXPECT_EQ(beaten.front().at("group"), 1);
    EXPECT_EQ(released.at("count").get<std::size_t>(), beaten.size());
    EXPECT_TRUE(Access::Hands(scene)->ActiveSelf());
    for (const auto& e : log.Named("arrowCaught")) {
        EXPECT_EQ(e.at("hand"), "right");
        EXPECT_EQ(e.at("group"), 1);
    }
}

TEST_F(IngameSceneTest, TheLastGroupLeadsToAllBeatThenTheClearScreenWhoseTapSavesTheNextStage) {
    LoggedRun log(data.Path());
    BootToHome(1);
    Project::IngameScene& scene = *Scene();
    ASSERT_EQ(Access::Stage(scene)->MaxGroupId(), 1);
    ASSERT_TRUE(StartAndWaitForCatchWindow());
    // With the left hand marker: the left first-person hand grips the arrow.
    ASSERT_TRUE(CatchEveryArrow(true));
    ASSERT_EQ(log.Named("arrowCaught").size(), 1u);
    EXPECT_EQ(log.Named("arrowCaught").front().at("hand"), "left");
    EXPECT_EQ(Access::Hand(scene, true)->Arrows().size(), 1u);
    EXPECT_TRUE(Access::Hand(scene, false)->Arrows().empty());
    ASSERT_TRUE(RunUntil([&] { return !log.Named("counterArrowsReleased").empty(); }, 4));
    const float released = Now();
    ASSERT_TRUE(RunUntil([&] { return Access::GetState(scene) == State::AllBeat; }, 1));
    EXPECT_NEAR(Now() - released, 0.5f, Dt * 1.5f);
    EXPECT_FALSE(Access::Hands(scene)->ActiveSelf()) << "after the last group the hands stay hidden";
    const float allBeat = Now();
    ASSERT_TRUE(RunUntil([&] { return Access::GetState(scene) == State::ClearResult; }, 2));
    EXPECT_NEAR(Now() - allBeat, 1.5f, Dt * 2.5f);
    EXPECT_TRUE(AnyShown<Project::ClearResultView>(world));

    // The win orbit: 40 degrees per second from -90, across the join of two swings of 160 with
    // no jump in angle (at most a frame's pause where one swing hands over to the next).
    const float start = Access::CameraDegree(scene);
    EXPECT_NEAR(start, -90.0f, 40.0f * Dt + 1e-3f);
    float last = start;
    int still = 0;
    for (int i = 0; i < 300; ++i) {
        Frames(1);
        const float step = Access::CameraDegree(scene) - last;
        EXPECT_LE(std::abs(step - 40.0f * Dt), 1e-3f + (step < 1e-3f ? 1.0f : 0.0f)) << "frame " << i;
        still += step < 1e-3f;
        last = Access::CameraDegree(scene);
    }
    EXPECT_LE(still, 1) << "one join in 300 frames";
    EXPECT_NEAR(last - start, 40.0f * 299 * Dt, 40.0f * Dt * 1.5f);

    // Two quick taps: the stage advances once.
    Tap();
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Scene() && Access::GetState(*Scene()) == State::Home && Scene() != &scene; }, 5));
    EXPECT_EQ(Data().StageId(), 2);
    SaveStore::ResetForTests();
    EXPECT_EQ(SaveStore::GetInt("stageId"), 2) << "read back from the store file";
    EXPECT_EQ(Access::Stage(*Scene())->GetSceneObject().Name(), "StageMesh_002");
}

// A stage number at the top of the int range (a long career or a hand-edited store): a clear
// keeps it there and the same template is played again, instead of overflowing to a number no
// template has, which would show the lose screen for ever.
TEST_F(IngameSceneTest, AClearAtTheHighestStageNumberStaysThere) {
    BootToHome(INT_MAX);
    Project::IngameScene& scene = *Scene();
    ASSERT_EQ(Access::Stage(scene)->GetSceneObject().Name(), "StageMesh_007");
    Access::ClickClear(scene);
    ASSERT_TRUE(RunUntil([&] { return Scene() && Access::GetState(*Scene()) == State::Home && Scene() != &scene; }, 5));
    EXPECT_EQ(Data().StageId(), INT_MAX);
    SaveStore::ResetForTests();
    EXPECT_EQ(SaveStore::GetInt("stageId"), INT_MAX) << "read back from the store file";
    EXPECT_EQ(Access::Stage(*Scene())->GetSceneObject().Name(), "StageMesh_007");
}

TEST_F(IngameSceneTest, WithTheDodgeRuleOnTheDodgeWindowOpensCountsFromTenAndFailsWhenItRunsOut) {
    LoggedRun log(data.Path());
    BootToHome();
    Project::IngameScene& scene = *Scene();
    Access::SetDodgeControlEnabled(scene, true);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Access::GetPhase(scene) != Phase::AutoPlay; }, 5));
    EXPECT_EQ(Access::GetPhase(scene), Phase::DodgeControl);
    EXPECT_FLOAT_EQ(Access::LocalTimeScale(scene), 0.05f);
    ASSERT_FALSE(log.Named("countdown").empty());
    EXPECT_EQ(log.Named("countdown").front().at("value"), 10);
    const float opened = Now();
    ASSERT_TRUE(RunUntil([&] { return Access::GetState(scene) != State::Playing; }, 11));
    EXPECT_EQ(Access::GetState(scene), State::DodgeFailed);
    EXPECT_NEAR(Now() - opened, 10.0f, 0.05f);
    EXPECT_EQ(log.Named("countdown").back().at("value"), 0);
}

TEST_F(IngameSceneTest, WithTheDodgeRuleOnADodgeEndsTheWindowAndTheCatchWindowFollowsItsRest) {
    BootToHome();
    Project::IngameScene& scene = *Scene();
    Access::SetDodgeControlEnabled(scene, true);
    Tap();
    ASSERT_TRUE(RunUntil([&] { return Access::GetPhase(scene) == Phase::DodgeControl; }, 5));
    Frames(10);
    // Step the whole player out of every aim line.
    Platform::Transform& player = Access::GetPlayer(scene)->GetTransform();
    player.SetPosition(player.Position() + Vec3(4, 0, 0));
    ASSERT_TRUE(RunUntil([&] { return Access::GetPhase(scene) == Phase::DodgePlay; }, 1));
    const float left = Access::ControlTimer(scene);
    EXPECT_GT(left, 0);
    EXPECT_EQ(Access::LocalTimeScale(scene), 1.0f);
    EXPECT_NEAR(Access::CameraDegree(scene), -90.0f, 1e-4f);
    const float dodged = Now();
    ASSERT_TRUE(RunUntil([&] { return Access::GetPhase(scene) == Phase::CatchControl; }, 1));
    EXPECT_NEAR(Now() - dodged, left, Dt * 1.5f) << "the rest of the window in game seconds";
}

TEST_F(IngameSceneTest, CameraOnTheOrbitAndItsSwings) {
    BootToHome();
    Project::IngameScene& scene = *Scene();
    Project::CameraFader& fader = *Access::Fader(scene);

    // Centre (0, 0, 0), radius 3, -90 degrees, offsets (0, 2, 0) and (0, 1.2, 0).
    Access::ApplyCameraRotation(scene, Vec3(0, 0, 0), 3, -90, Vec3(0, 2, 0), Vec3(0, 1.2f, 0));
    EXPECT_LT(Distance(fader.GetTransform().Position(), Vec3(0, 2, -3)), 1e-5f);
    const Vec3 towards = glm::normalize(Vec3(0, 1.2f, 0) - Vec3(0, 2, -3));
    EXPECT_LT(Distance(fader.GetTransform().Forward(), towards), 1e-5f);
    EXPECT_EQ(Access::CameraDegree(scene), -90.0f);

    // A swing of no length ends at once and moves nothing.
    const Vec3 still = fader.GetTransform().Position();
    Platform::TaskHandle none = Access::StartSwing(scene, 0, 0, 40);
    EXPECT_FALSE(none.IsRunning());
    EXPECT_EQ(Access::CameraDegree(scene), -90.0f);
    EXPECT_EQ(fader.GetTransform().Position(), still);

    // 1 s from 0 to 40 degrees in frames of 0.25 s: 10, 20, 30, 40, ending in the fifth frame;
    // a phase change after the second frame stops it at 20.
    for (const bool interrupted : {false, true}) {
        world.Frame(0.25f);  // the swing's first step reads this frame's time
        Platform::TaskHandle swing = Access::StartSwing(scene, 1, 0, 40);
        std::vector<float> applied{Access::CameraDegree(scene)};
        for (int frame = 1; frame <= 3; ++frame) {
            if (interrupted && frame == 2) Access::SetPhase(scene, Phase::CatchPlay);
            world.Frame(0.25f);
            if (!swing.IsRunning()) break;
            applied.push_back(Access::CameraDegree(scene));
        }
        if (interrupted) {
            EXPECT_EQ(applied, (std::vector<float>{10, 20}));
            EXPECT_FALSE(swing.IsRunning());
        } else {
            EXPECT_EQ(applied, (std::vector<float>{10, 20, 30, 40}));
            world.Frame(0.25f);
            EXPECT_FALSE(swing.IsRunning()) << "ends in the fifth frame";
        }
        Access::SetPhase(scene, Phase::AutoPlay);
    }
}

}  // namespace
