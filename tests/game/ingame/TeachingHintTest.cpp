// The hint that teaches the drag, in the real game: it shows in the first catch window of a fresh
// install, stops at the player's first touch of a ring, is done for good once an arrow is caught
// ("tutorialDone" in the play data), comes back after a match lost without a catch, and the
// shipped switch can take it away. Its finger's cycle is checked on its own.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/FeelSettings.h"
#include "game/ingame/IngameView.h"
#include "game/ingame/TeachingHint.h"
#include "platform/core/EventLog.h"
#include "storage/SaveStore.h"
#include "tests/game/ingame/IngameSceneTestSupport.h"

using namespace IngameTest;
using Project::TeachingHint;

namespace {

struct TeachingHintTest : GameFixture {
    ~TeachingHintTest() override { Project::FeelSettings::Reload(); }

    bool HintShown() { return Access::View(*Scene())->IsTeachingHintShown(); }
    // A match from the home screen to its first catch window.
    void ToFirstCatchWindow() {
        ASSERT_TRUE(RunUntil([&] { return Scene() && Access::GetState(*Scene()) == State::Home; }, 6));
        Frames(30);
        ASSERT_TRUE(StartAndWaitForCatchWindow());
        ASSERT_EQ(Access::Group(*Scene()), 1);
    }
    // Lets the window run out, then taps the lose screen and waits for the next home screen.
    void LoseAndRetry() {
        ASSERT_TRUE(RunUntil([&] { return Access::GetState(*Scene()) == State::LoseResult; }, 6));
        Frames(30);
        Platform::Handle<Platform::SceneObject> before(&Scene()->GetSceneObject());
        Tap();
        ASSERT_TRUE(RunUntil([&] { return !before && Scene() && Access::GetState(*Scene()) == State::Home; }, 6));
    }
    void WinAndGoOn() {
        ASSERT_TRUE(CatchEveryArrow());
        ASSERT_TRUE(RunUntil([&] { return Access::GetState(*Scene()) == State::ClearResult; }, 8));
        Frames(30);
        Platform::Handle<Platform::SceneObject> before(&Scene()->GetSceneObject());
        Tap();
        ASSERT_TRUE(RunUntil([&] { return !before && Scene() && Access::GetState(*Scene()) == State::Home; }, 6));
    }
};

TEST_F(TeachingHintTest, AFreshInstallIsTaughtUntilItsFirstCatchAndNeverAfter) {
    BootToHome(1);
    EXPECT_FALSE(Data().IsTutorialDone());
    ToFirstCatchWindow();
    EXPECT_TRUE(HintShown()) << "the first catch window of a fresh install teaches";
    Frames(20);
    EXPECT_TRUE(HintShown()) << "it goes on until the player acts";

    // Pressing a ring ends it at once; the catch that follows ends the teaching for good.
    ASSERT_TRUE(CatchEveryArrow());
    EXPECT_FALSE(HintShown());
    EXPECT_TRUE(Data().IsTutorialDone());
    SaveStore::ResetForTests();
    EXPECT_EQ(SaveStore::GetInt("tutorialDone", -1), 1) << "saved as the others are, at the first catch";

    ASSERT_TRUE(RunUntil([&] { return Access::GetState(*Scene()) == State::ClearResult; }, 8));
    Frames(30);
    Platform::Handle<Platform::SceneObject> before(&Scene()->GetSceneObject());
    Tap();
    ASSERT_TRUE(RunUntil([&] { return !before && Scene() && Access::GetState(*Scene()) == State::Home; }, 6));
    ToFirstCatchWindow();
    EXPECT_FALSE(HintShown()) << "a player who has caught is not taught again";
}

TEST_F(TeachingHintTest, AMatchLostWithoutACatchTeachesTheNextOneAgain) {
    BootToHome(1);
    Data().SetIsTutorialDone(true);
    ToFirstCatchWindow();
    EXPECT_FALSE(HintShown());
    LoseAndRetry();
    ToFirstCatchWindow();
    EXPECT_TRUE(HintShown()) << "after a loss with no arrow caught";
    // The teaching still stops at the first touch of a ring, and a won match ends it.
    WinAndGoOn();
    ToFirstCatchWindow();
    EXPECT_FALSE(HintShown());
}

TEST_F(TeachingHintTest, ATouchOffTheRingsLeavesTheHintAndTheShippedSwitchTakesItAway) {
    BootToHome(1);
    ToFirstCatchWindow();
    ASSERT_TRUE(HintShown());
    Tap(Platform::Vec2(500, 900));
    EXPECT_TRUE(HintShown()) << "only a touch of a ring counts";
    LoseAndRetry();

    Project::FeelSettings off;
    off.teachingHint = false;
    Project::FeelSettings::SetCurrent(off);
    ToFirstCatchWindow();
    EXPECT_FALSE(HintShown());
}

// The cycle: {t, along, press, alpha} at the points where each part starts and ends.
struct PoseCase {
    float t, along, press, alpha;
};

TEST(TeachingHintPoseTest, TheFingerComesInPressesDragsAndFades) {
    const PoseCase cases[] = {
        {0.0f, 0, 0, 0},      // comes in, unseen yet
        {0.3f, 0, 0, 1},      // over the ring, fully seen
        {0.45f, 0, 1, 1},     // pressed
        {0.85f, 0.5f, 1, 1},  // half way: smoothstep of 0.5 is 0.5
        {1.25f, 1, 1, 1},     // on the arrow
        {1.5f, 1, 0, 1},      // lifted
        {1.8f, 1, 0, 0},      // faded; the next cycle starts
    };
    for (const PoseCase& c : cases) {
        const TeachingHint::Pose pose = TeachingHint::PoseAt(c.t);
        EXPECT_NEAR(pose.along, c.along, 1e-5f) << c.t;
        EXPECT_NEAR(pose.press, c.press, 1e-5f) << c.t;
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-5f) << c.t;
    }
}

}  // namespace
