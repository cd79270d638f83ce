// The built-in player's decisions, fed with what it would see on screen: it keeps to a person's
// limits and drives the catch markers onto the arrows through finger events only.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/Bot.h"

using Platform::PointerEvent;
using Platform::Vec2;
using QuiverApp::BotPlayer;
using QuiverApp::BotSight;

namespace {

// The simulated frame, 60 to the second. The timing checks can be no finer than this step, since
// the bot acts once per frame.
constexpr float Dt = 1.0f / 60;

// Sets the screen alone and leaves the rest of the sight at its defaults, so a test using it
// depends on nothing but the kind of screen.
BotSight ScreenOf(BotSight::Screen screen) {
    BotSight sight;
    sight.screen = screen;
    return sight;
}

// A tiny stand-in for the game: the dragged marker follows the finger with a gain (the hands'
// placement decides it), and an arrow is caught once the marker covers it.
struct CatchWindow {
    BotSight sight;
    float gain = 1.0f;
    // Where the markers rest before any drag. They are never updated, so every drag is measured
    // from here, even when an earlier one left the marker elsewhere.
    Vec2 leftStart{170, 300}, rightStart{370, 300};
    std::vector<Vec2> arrows;
    Vec2 pressAt{0, 0};
    bool dragging = false;
    bool draggingLeft = false;
    int caught = 0;

    // Applies one frame's events in order, then catches arrows, then refreshes the sight. Catches
    // are judged only after the whole batch, at the marker's final position. Calling it with an
    // empty list gives the bot the current sight, including arrows the test has just set.
    BotSight& See(const std::vector<PointerEvent>& events) {
        for (const PointerEvent& e : events) {
            if (e.action == PointerEvent::Action::Down) {
                dragging = true;
                pressAt = e.position;
                // A press anywhere takes the marker whose resting place is nearer. The comparison
                // is strict, so a tie goes to the right one: a press at (270, 300) lies 100 px
                // from both and drags the right marker.
                draggingLeft = std::hypot(e.position.x - leftStart.x, e.position.y - leftStart.y) <
                               std::hypot(e.position.x - rightStart.x, e.position.y - rightStart.y);
            } else if (e.action == PointerEvent::Action::Up) {
                dragging = false;
            } else if (e.action == PointerEvent::Action::Move && dragging) {
                Vec2& start = draggingLeft ? leftStart : rightStart;
                // The marker moves by the finger's travel since the press, scaled by the gain.
                // With gain 1.8, a finger 10 px right of its press puts the right marker at x =
                // 370 + 18 = 388.
                sight.catchMarkers[draggingLeft ? 0 : 1].position = start + (e.position - pressAt) * gain;
            }
        }
        // A marker catches only while the finger holds it; one left lying on an arrow after
        // release does not.
        if (dragging) {
            const Vec2 marker = sight.catchMarkers[draggingLeft ? 0 : 1].position;
            for (std::size_t i = 0; i < arrows.size();)
                if (std::hypot(arrows[i].x - marker.x, arrows[i].y - marker.y) < 20) {
                    // The next arrow slides into this index, so the index must not advance here or
                    // that arrow would be skipped.
                    arrows.erase(arrows.begin() + static_cast<long>(i));
                    ++caught;
                } else {
                    ++i;
                }
        }
        // Copied last, so a caught arrow is gone from the sight the bot gets next.
        sight.incomingArrows = arrows;
        return sight;
    }

    // The order matters: index 0 is the left marker and index 1 the right, as the drag code looks
    // them up.
    CatchWindow() { sight.catchMarkers = {{true, leftStart}, {false, rightStart}}; }
};

TEST(BotTest, TapsEachScreenOnceHalfASecondAfterItAppearsAndRetriesASecondLater) {
    // screen, seconds it has been shown before the frame -> whether a press goes out
    BotPlayer bot;
    std::vector<PointerEvent> events;
    float now = 0;
    int presses = 0;
    float firstPressAt = -1;
    for (int frame = 0; frame < 120; ++frame, now += Dt) {  // 2 s of the home screen
        events.clear();
        // The screen is there from time 0, so the time of the first press is also how long the
        // screen has been shown.
        bot.Act(ScreenOf(BotSight::Screen::Home), now, Dt, events);
        for (const PointerEvent& e : events) {
            EXPECT_EQ(e.device, PointerEvent::Device::Finger);
            EXPECT_EQ(e.id, 0) << "one finger";
            if (e.action == PointerEvent::Action::Down) {
                if (presses++ == 0) firstPressAt = now;
            }
        }
    }
    EXPECT_GE(firstPressAt, BotPlayer::RESULT_TAP_DELAY);
    EXPECT_LT(firstPressAt, BotPlayer::RESULT_TAP_DELAY + 0.2f) << "the finger starts near the centre";
    // 2 s of a screen that never goes: the first tap near 0.5 s, a retry 1 s later.
    EXPECT_EQ(presses, 2);

    // Every press is released in the next frame, where it went down.
    events.clear();
    bot.Act(ScreenOf(BotSight::Screen::Other), now, Dt, events);
    EXPECT_FALSE(bot.IsFingerDown());
}

TEST(BotTest, NoTouchBeforeAQuarterSecondIntoTheCatchWindow) {
    BotPlayer bot;
    CatchWindow game;
    // One arrow is in view from the first frame, so the bot has a reason to move at once and only
    // its reaction time holds it back.
    game.arrows = {{150, 700}};
    std::vector<PointerEvent> events;
    float firstEventAt = -1;
    for (float now = 0; now < 2.0f; now += Dt) {
        events.clear();
        // The list has just been cleared, so this call only refreshes the sight. The bot then
        // fills the same list, which is fed to the game below.
        bot.Act(game.See(events), now, Dt, events);
        if (!events.empty() && firstEventAt < 0) firstEventAt = now;
        game.See(events);
    }
    EXPECT_GE(firstEventAt, BotPlayer::REACTION_TIME);
}

TEST(BotTest, TheFingerNeverMovesFasterThanAPersonsCanOnAnyScreenSize) {
    // pixels per reference pixel: 0.5 at 540 x 960, 1 at 1080 x 1920
    for (const float scale : {0.5f, 1.0f}) {
        BotPlayer bot;
        CatchWindow game;
        game.sight.pixelsPerReferencePixel = scale;
        game.sight.screenSize = Vec2(1080, 1920) * scale;
        // The arrows lie far apart, low on the left and high towards the right, to call for long
        // finger travel.
        game.arrows = {{20, 900 * scale}, {500 * scale, 100}};
        std::vector<PointerEvent> events;
        Vec2 last = bot.FingerPosition();
        bool placed = false;
        for (float now = 0; now < 2.0f; now += Dt) {
            events.clear();
            bot.Act(game.See({}), now, Dt, events);
            game.See(events);
            // The first frame is not measured, so the finger may take its starting place in one
            // jump.
            if (placed) {
                const Vec2 moved = bot.FingerPosition() - last;
                // The limit is in reference pixels per second, so at scale 0.5 the finger may
                // cover half as many real pixels per frame as at scale 1. The factor 1.001 only
                // absorbs float rounding.
                EXPECT_LE(std::hypot(moved.x, moved.y), BotPlayer::MAX_FINGER_SPEED * scale * Dt * 1.001f)
                    << "scale " << scale << " at " << now;
            }
            last = bot.FingerPosition();
            placed = true;
        }
    }
}

// The gain is not part of the sight, so the bot can learn it only by watching the marker. To bring
// the right marker from (370, 300) to (420, 650), the finger must travel about (83, 583) at gain
// 0.6 but only (28, 194) at gain 1.8.
TEST(BotTest, DragsTheNearerMarkerOntoEveryArrowWhateverTheHandsGain) {
    // gain: how far the marker moves per pixel of finger travel
    for (const float gain : {0.6f, 1.0f, 1.8f}) {
        BotPlayer bot;
        CatchWindow game;
        game.gain = gain;
        game.arrows = {{420, 650}, {220, 520}};  // within reach at every gain
        std::vector<PointerEvent> events;
        for (float now = 0; now < 2.0f && !game.arrows.empty(); now += Dt) {
            events.clear();
            bot.Act(game.sight, now, Dt, events);
            game.See(events);
        }
        EXPECT_EQ(game.caught, 2) << "gain " << gain;
        // This holds the choice made at the last press. The first arrow is about 354 px from the
        // right marker and 430 px from the left.
        EXPECT_FALSE(game.draggingLeft) << "the first arrow is on the right";
    }
}

TEST(BotTest, LiftsTheFingerWhenTheMarkersGo) {
    BotPlayer bot;
    CatchWindow game;
    game.arrows = {{370, 600}};
    std::vector<PointerEvent> events;
    for (float now = 0; now < 1.0f; now += Dt) {
        events.clear();
        bot.Act(game.sight, now, Dt, events);
        game.See(events);
    }
    // The finger must still be down here, or there would be no release to check below.
    ASSERT_TRUE(bot.IsFingerDown());
    events.clear();
    bot.Act(ScreenOf(BotSight::Screen::Other), 1.0f, Dt, events);
    // Exactly one event: the release comes in the first frame without markers, with no further
    // move before it.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, PointerEvent::Action::Up);
}

}  // namespace

namespace {

// The casual player: slower in each limit, a little different per seed, the same for one seed.
TEST(BotProfileTest, TheCasualPlayerIsSlowerAndVariesBySeedButRepeatsForOne) {
    const QuiverApp::BotProfile expert = QuiverApp::BotProfile::Expert();
    EXPECT_FLOAT_EQ(expert.reactionTime, BotPlayer::REACTION_TIME);
    EXPECT_FLOAT_EQ(expert.maxFingerSpeed, BotPlayer::MAX_FINGER_SPEED);
    EXPECT_EQ(expert.retargetTime, 0.0f);
    bool differ = false;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const QuiverApp::BotProfile casual = QuiverApp::BotProfile::Casual(seed);
        // 0.6 s +- 0.05 and 900 px/s +- 10 %
        EXPECT_GE(casual.reactionTime, 0.55f);
        EXPECT_LE(casual.reactionTime, 0.65f);
        EXPECT_GE(casual.maxFingerSpeed, 810.0f);
        EXPECT_LE(casual.maxFingerSpeed, 990.0f);
        EXPECT_FLOAT_EQ(casual.retargetTime, casual.reactionTime * 0.5f);
        // Compared exactly, not within a float tolerance: the same seed must give the same value.
        EXPECT_EQ(casual.maxFingerSpeed, QuiverApp::BotProfile::Casual(seed).maxFingerSpeed);
        // Seed 1 never differs from itself, so one of the seeds 2 to 20 has to give another speed.
        differ = differ || casual.maxFingerSpeed != QuiverApp::BotProfile::Casual(1).maxFingerSpeed;
    }
    EXPECT_TRUE(differ);
    EXPECT_TRUE(QuiverApp::BotProfile::Named("casual", 3));
    EXPECT_TRUE(QuiverApp::BotProfile::Named("", 3));
    EXPECT_FALSE(QuiverApp::BotProfile::Named("pro", 3));
}

TEST(BotProfileTest, TheCasualPlayerWaitsItsReactionAndRestsAfterACatch) {
    const QuiverApp::BotProfile casual = QuiverApp::BotProfile::Casual(4);
    BotPlayer bot(casual);
    CatchWindow game;
    game.arrows = {{170, 420}, {380, 600}};
    std::vector<PointerEvent> events;
    float firstEventAt = -1, firstCatchAt = -1, movedAfterCatchAt = -1;
    Vec2 atCatch{0, 0};
    for (float now = 0; now < 4.0f; now += Dt) {
        events.clear();
        bot.Act(game.See({}), now, Dt, events);
        if (!events.empty() && firstEventAt < 0) firstEventAt = now;
        game.See(events);
        // Taken once, after the frame's events were applied, so the saved position already
        // includes the move that made the catch.
        if (game.caught == 1 && firstCatchAt < 0) {
            firstCatchAt = now;
            atCatch = bot.FingerPosition();
        }
        if (firstCatchAt >= 0 && movedAfterCatchAt < 0 && bot.FingerPosition() != atCatch) movedAfterCatchAt = now;
    }
    // The spread is subtracted because a single reaction may be shorter than the profile's mean.
    EXPECT_GE(firstEventAt, casual.reactionTime - casual.reactionSpread);
    ASSERT_GE(firstCatchAt, 0) << "it catches";
    // If the finger never moves again, the time stays -1 and the difference is negative, so the
    // check fails as it should. One frame of slack covers times that are known only to the frame.
    EXPECT_GE(movedAfterCatchAt - firstCatchAt, casual.retargetTime - Dt) << "it rests before the next arrow";
    EXPECT_EQ(game.caught, 2);
}

}  // namespace
