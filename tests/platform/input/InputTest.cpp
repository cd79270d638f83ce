/*
 * Feeds pointer events to Input and checks the state it reports frame by frame. Events go in
 * through Queue and show up after the next BeginFrame, or one frame later for a release that
 * shares a frame with its press. A touch runs from Began to Ended and is gone the frame after, and
 * each test builds its own Input.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

using namespace Platform;

namespace {

// The zero defaults let tests that follow a single finger leave out its id.
PointerEvent Finger(PointerEvent::Action action, float x = 0, float y = 0, int id = 0) {
    return {PointerEvent::Device::Finger, action, id, {x, y}};
}
PointerEvent Mouse(PointerEvent::Action action, float x = 0, float y = 0) {
    return {PointerEvent::Device::Mouse, action, 0, {x, y}};
}

TEST(InputTest, AFingerGoesThroughBeganMovedStationaryEndedThenLeaves) {
    Input input;
    input.Queue(Finger(PointerEvent::Action::Down, 1, 2));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.Queue(Finger(PointerEvent::Action::Move, 5, 6));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(5, 6));
    // No event is queued for this frame, which is what turns Moved into Stationary.
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.Queue(Finger(PointerEvent::Action::Up, 7, 8));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.HasTouchDevice());
}

TEST(InputTest, APressAndReleaseWithinOneFrameIsSpreadOverTwoSoNoTapIsLost) {
    Input input;
    input.Queue(Finger(PointerEvent::Action::Down));
    input.Queue(Finger(PointerEvent::Action::Up));
    input.Queue(Mouse(PointerEvent::Action::Down));
    input.Queue(Mouse(PointerEvent::Action::Up));
    // Both Downs take effect in this frame and both Ups wait for the next, so Began and Ended are
    // each seen once.
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.MouseButtonPressedThisFrame());
    EXPECT_FALSE(input.MouseButtonReleasedThisFrame());
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.MouseButtonReleasedThisFrame());
    EXPECT_FALSE(input.MouseButtonPressedThisFrame());
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.MouseButtonHeld());
}

TEST(InputTest, FingersAreReportedInTheOrderTheyWentDown) {
    Input input;
    // Id 7 goes down before 3, so an order by id would give the opposite result.
    input.Queue(Finger(PointerEvent::Action::Down, 0, 0, 7));
    input.BeginFrame();
    input.Queue(Finger(PointerEvent::Action::Down, 0, 0, 3));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(1).fingerId, 3);
}

TEST(InputTest, StrayEventsWithoutAPressAreIgnored) {
    Input input;
    input.Queue(Finger(PointerEvent::Action::Move));
    input.Queue(Finger(PointerEvent::Action::Up));
    input.Queue(Mouse(PointerEvent::Action::Up));
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.MouseButtonReleasedThisFrame());
}

}  // namespace
