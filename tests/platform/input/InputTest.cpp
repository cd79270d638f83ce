#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A release the system never sent (a touch it cancelled, a window that lost focus mid-touch):
// the next press of that finger ends the old touch as cancelled, then begins a new one, and
// later taps of that finger are seen as usual.
TEST(InputTest, APressOfAFingerStillHeldCancelsTheOldTouchThenBeginsANewOne) {
    Input input;
    input.Queue(Finger(PointerEvent::Action::Down, 1, 1));
    input.BeginFrame();
    input.BeginFrame();
    ASSERT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    // The up of that touch is lost; the finger comes down again elsewhere.
    input.Queue(Finger(PointerEvent::Action::Down, 9, 9));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(1, 1));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(9, 9));
    input.Queue(Finger(PointerEvent::Action::Up, 9, 9));
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // A later tap of the same finger is reported like any other.
    input.Queue(Finger(PointerEvent::Action::Down, 4, 4));
    input.Queue(Finger(PointerEvent::Action::Up, 4, 4));
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

// The phases one finger shows frame by frame for each sequence of its events, all queued
// before the first frame. B began, M moved, S stationary, E ended, C cancelled, - no touch.
TEST(InputTest, EachSequenceOfOneFingersEventsIsReportedInOrder) {
    using A = PointerEvent::Action;
    struct Case {
        const char* name;
        std::vector<A> events;
        std::string phases;
    };
    const Case cases[] = {
        {"down up", {A::Down, A::Up}, "BE-"},
        {"down down: the second cancels the first a frame on, then begins", {A::Down, A::Down}, "BCBS"},
        {"down down up", {A::Down, A::Down, A::Up}, "BCBE-"},
        {"down move down: the move ends the first frame's news, the down cancels", {A::Down, A::Move, A::Down}, "BCBS"},
        {"down up down up: two taps", {A::Down, A::Up, A::Down, A::Up}, "BEBE-"},
        {"down down down", {A::Down, A::Down, A::Down}, "BCBCBS"},
        {"down cancel down", {A::Down, A::Cancel, A::Down}, "BCBS"},
    };
    for (const auto& c : cases) {
        Input input;
        for (A action : c.events) input.Queue(Finger(action));
        std::string seen;
        for (std::size_t frame = 0; frame < c.phases.size(); ++frame) {
            input.BeginFrame();
            if (input.TouchCount() == 0) {
                seen += '-';
                continue;
            }
            ASSERT_EQ(input.TouchCount(), 1) << c.name;
            seen += "BMSEC"[static_cast<int>(input.GetTouch(0).phase)];
        }
        EXPECT_EQ(seen, c.phases) << c.name;
    }
}

// 30,000 downs and ups of one finger in one frame (an edited recording): what waits for later
// frames is bounded, so a tap made once the flood has had a few hundred frames is seen at once.
TEST(InputTest, AFloodOfOneFingersEventsCannotQueueWithoutBound) {
    Input input;
    for (int i = 0; i < 15000; ++i) {
        input.Queue(Finger(PointerEvent::Action::Down, 0, 0, 1));
        input.Queue(Finger(PointerEvent::Action::Up, 0, 0, 1));
    }
    // Each frame applies at least one of the waiting events: MaxWaitingEvents frames drain them.
    for (std::size_t frame = 0; frame <= Input::MaxWaitingEvents + 2; ++frame) input.BeginFrame();
    EXPECT_GT(input.DroppedEventCount(), 0u) << "the excess is dropped, and counted for the world to say so";
    input.Queue(Finger(PointerEvent::Action::Down, 3, 3, 1));
    bool began = false;
    for (int frame = 0; frame < 3 && !began; ++frame) {
        input.BeginFrame();
        began = input.TouchCount() == 1 && input.GetTouch(0).phase == TouchPhase::Began &&
                input.GetTouch(0).position == Vec2(3, 3);
    }
    EXPECT_TRUE(began);
}

}  // namespace
