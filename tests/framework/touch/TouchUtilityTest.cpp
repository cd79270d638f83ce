/*
 * Drives the touch tracker through a real world, so the tests cover the whole path from a queued
 * pointer event to the state read from a slot. Step fixes the order: the world's frame must apply
 * the events before the tracker's Update looks at the input, and the returned state is that of
 * slot 0 for this one frame. The last test leaves the tracker aside and checks the static UI
 * query, which depends on an event dispatcher in the scene and on the ray casters added to it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/touch/TouchUtility.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

using namespace Platform;
using Orvik::TouchState;
using Orvik::TouchUtility;

namespace {

struct TouchUtilityTest : ::testing::Test {
    World world;
    TouchUtilityTest() { TouchUtility::Setup(); }

    // One frame: queue the events, let the engine apply them, then step the tracker.
    TouchState Step(std::vector<PointerEvent> events = {}) {
        for (const auto& e : events) world.GetInput().Queue(e);
        world.Frame(1.0f / 60);
        TouchUtility::Instance()->Update();
        return TouchUtility::Instance()->GetTouchState(0);
    }
    static PointerEvent Finger(PointerEvent::Action action, Vec2 at = {0, 0}, int id = 0) {
        return {PointerEvent::Device::Finger, action, id, at};
    }
    static PointerEvent Mouse(PointerEvent::Action action, Vec2 at = {0, 0}) {
        return {PointerEvent::Device::Mouse, action, 0, at};
    }
};

TEST_F(TouchUtilityTest, ATapInConsecutiveFramesGivesDownUpNone) {
    EXPECT_EQ(Step({Finger(PointerEvent::Action::Down, {10, 20})}), TouchState::Down);
    EXPECT_EQ(Step({Finger(PointerEvent::Action::Up, {11, 21})}), TouchState::Up);
    EXPECT_EQ(Step(), TouchState::None);
    EXPECT_EQ(TouchUtility::Instance()->GetTouchPosition(0), Vec3(11, 21, 0)) << "the last known position stays";
}

TEST_F(TouchUtilityTest, OnlyTheFirstFingerCounts) {
    Step({Finger(PointerEvent::Action::Down, {10, 10}, 1)});
    // Finger 1 is still down, so the slot goes on to Hold instead of reporting a new Down for
    // finger 2, and the position stays with finger 1. The Up of finger 2 below does not end the
    // press either.
    EXPECT_EQ(Step({Finger(PointerEvent::Action::Down, {90, 90}, 2)}), TouchState::Hold);
    EXPECT_EQ(TouchUtility::Instance()->GetTouchPosition(0), Vec3(10, 10, 0));
    EXPECT_EQ(Step({Finger(PointerEvent::Action::Up, {90, 90}, 2)}), TouchState::Hold);
}

TEST_F(TouchUtilityTest, OtherSlotsReadAsNoneAndZero) {
    Step({Finger(PointerEvent::Action::Down, {5, 5})});
    // Slot 0 is pressed at (5, 5) meanwhile, so a zero position here cannot be mistaken for slot
    // 0's own; -1 and 7 check that an index out of range is harmless to ask for.
    for (int index : {1, -1, 7}) {
        EXPECT_EQ(TouchUtility::Instance()->GetTouchState(index), TouchState::None);
        EXPECT_EQ(TouchUtility::Instance()->GetTouchPosition(index), Vec3(0, 0, 0));
    }
}

TEST_F(TouchUtilityTest, AResetMidPressReadsNoneUntilTheNextUpdateWhichSaysHold) {
    Step({Finger(PointerEvent::Action::Down)});
    Step();
    TouchUtility::Instance()->ResetTouchState();
    EXPECT_EQ(TouchUtility::Instance()->GetTouchState(0), TouchState::None);
    // The reset clears what the tracker reports, not the press itself. No new Down event arrives,
    // so the next update finds a finger already down and gives Hold.
    EXPECT_EQ(Step(), TouchState::Hold);
}

TEST_F(TouchUtilityTest, WithoutATouchScreenTheMouseServesAsTheFinger) {
    EXPECT_EQ(Step({Mouse(PointerEvent::Action::Down, {3, 4})}), TouchState::Down);
    EXPECT_EQ(Step(), TouchState::Hold);
    EXPECT_EQ(Step({Mouse(PointerEvent::Action::Move, {6, 8})}), TouchState::Hold);
    EXPECT_EQ(TouchUtility::Instance()->GetTouchPosition(0), Vec3(6, 8, 0));
    EXPECT_EQ(Step({Mouse(PointerEvent::Action::Up, {6, 8})}), TouchState::Up);
    EXPECT_EQ(Step(), TouchState::None);
}

TEST_F(TouchUtilityTest, TheUiQueryAsksTheDispatchersRayCastersFrontMostFirst) {
    world.CreateScene("Test");
    EXPECT_FALSE(TouchUtility::IsAnyUITouched({1, 1})) << "no dispatcher yet";
    auto* dispatcher = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    EXPECT_TRUE(TouchUtility::GetTouchedUIList({1, 1}).empty());
    struct TwoHits : UiRaycaster {
        SceneObject* back = SceneObject::Create("Back");
        SceneObject* front = SceneObject::Create("Front");
        void Raycast(const PointerEventData& pointer, std::vector<UiHit>& hits) override {
            if (pointer.position.x > 100) return;
            // The back object is pushed first with the lower value, so finding the front one at
            // index 0 shows that the query orders hits by that value (5 before 1) and not by the
            // order of insertion.
            hits.push_back({back, 1});
            hits.push_back({front, 5});
        }
    } raycaster;
    dispatcher->AddRaycaster(raycaster);
    const auto hits = TouchUtility::GetTouchedUIList({50, 50});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].sceneObject.Get(), raycaster.front);
    EXPECT_FALSE(TouchUtility::IsAnyUITouched({500, 50}));
    // The ray caster is local to this test, while the dispatcher lives in the fixture's world,
    // which is destroyed later; it has to be taken out before it goes out of scope.
    dispatcher->RemoveRaycaster(raycaster);
}

}  // namespace
