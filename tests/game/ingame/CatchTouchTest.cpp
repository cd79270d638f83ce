// What a touch in a catch window grabs: only a finger that goes down on a hand marker drags a
// hand, and no drag lives on into the next window. A finger that presses off both rings and then
// chases the arrows itself catches nothing, in the first group and in a later one, where the hand
// dragged in the earlier window would otherwise follow the finger.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "game/ingame/IngameView.h"
#include "game/ingame/StageMesh.h"
#include "platform/core/EventLog.h"
#include "platform/ui/Image.h"
#include "tests/game/ingame/IngameSceneTestSupport.h"
#include "tests/support/EventLogFile.h"

using namespace IngameTest;
using Platform::Vec2;

namespace {

int CaughtInGroup(const std::string& path, int group) {
    int count = 0;
    for (const auto& event : QuiverTest::EventsNamed(QuiverTest::ReadEventLog(path), "arrowCaught"))
        if (event.at("group") == group) ++count;
    return count;
}

struct OffMarkerTouchTest : GameFixture, ::testing::WithParamInterface<int> {
    // A point at least 150 px from both rings' centres (the rings are 120 px across here).
    Vec2 OffBothMarkers() const {
        for (const Vec2 candidate : {Vec2(470, 150), Vec2(470, 850), Vec2(70, 850), Vec2(70, 150)}) {
            const Vec2 l = candidate - CatchMarkerOnScreen(true);
            const Vec2 r = candidate - CatchMarkerOnScreen(false);
            if (std::hypot(l.x, l.y) > 150 && std::hypot(r.x, r.y) > 150) return candidate;
        }
        ADD_FAILURE() << "no point on the screen lies clear of both rings";
        return {0, 0};
    }
};

TEST_P(OffMarkerTouchTest, AFingerPressedOffBothRingsCatchesNothingAndShowsNoHand) {
    const int group = GetParam();
    const std::string events = data.Path() + "/events.jsonl";
    ASSERT_TRUE(Platform::EventLog::Open(events));
    BootToHome(8);
    Project::IngameScene& scene = *Scene();
    ASSERT_GE(Access::Stage(scene)->MaxGroupId(), group);
    ASSERT_TRUE(StartAndWaitForCatchWindow());
    for (int earlier = 1; earlier < group; ++earlier) {
        // Caught with the right hand; the finger lifts only after the window has closed.
        ASSERT_TRUE(CatchEveryArrow());
        ASSERT_TRUE(RunUntil([&] { return Access::GetPhase(scene) == Phase::CatchControl; }, 8));
    }
    ASSERT_EQ(Access::Group(scene), group);

    Vec2 finger = OffBothMarkers();
    FingerDown(finger);
    Frames(1);
    // The finger itself follows the arrows to the end of the window.
    while (Access::GetState(scene) == State::Playing && Access::GetPhase(scene) == Phase::CatchControl) {
        EXPECT_FALSE(Access::View(scene)->IsDragging());
        EXPECT_FALSE(Access::View(scene)->CatchHandImage()->GetSceneObject().ActiveInHierarchy())
            << "no hand shows under a finger that grabbed nothing";
        const std::vector<Vec2> arrows = ArrowsOnScreen();
        if (!arrows.empty()) finger = arrows.front();
        FingerMove(finger);
        Frames(1);
    }
    FingerUp(finger);
    Frames(1);
    Platform::EventLog::Close();
    EXPECT_EQ(CaughtInGroup(events, group), 0);
    EXPECT_EQ(Access::GetState(scene), State::DodgeFailed) << "the window ran out";
}

INSTANTIATE_TEST_SUITE_P(FirstAndSecondGroup, OffMarkerTouchTest, ::testing::Values(1, 2),
                         [](const auto& info) { return "Group" + std::to_string(info.param); });

}  // namespace
