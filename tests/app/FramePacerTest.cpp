// The window loop's pacing: no frames and no game time while the app is paused.

#include <gtest/gtest.h>

#include <vector>

#include "app/FramePacer.h"
#include "platform/core/FrameTask.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using QuiverApp::FramePacer;

namespace {

constexpr float Normal = FramePacer::NormalFrame;

TEST(FramePacerTest, PausedTurnsRunOneSilentFrameThenNothingAndTheReturnIsOneNormalFrame) {
    struct Step {
        double now;
        bool paused;
        bool runFrame;
        float deltaTime;
        bool draw;
    };
    const Step steps[] = {
        {5.000, false, true, Normal, true},  // the first frame: the time before the loop means nothing
        {5.020, false, true, 0.020f, true},  // then the real time between frames
        {5.045, false, true, 0.025f, true},
        {5.050, true, true, 0.0f, false},   // pause: one undrawn frame of no time delivers the event
        {5.300, true, false, 0.0f, false},  // then nothing at all: the loop waits for events
        {65.00, true, false, 0.0f, false},
        {65.01, false, true, Normal, true},  // back after a minute: one normal frame, not 60 s
        {65.03, false, true, 0.020f, true},
    };
    FramePacer pacer;
    for (const Step& s : steps) {
        const FramePacer::Turn turn = pacer.Next(s.now, s.paused);
        EXPECT_EQ(turn.runFrame, s.runFrame) << "at " << s.now;
        EXPECT_NEAR(turn.deltaTime, s.deltaTime, 1e-6) << "at " << s.now;
        EXPECT_EQ(turn.draw, s.draw) << "at " << s.now;
    }
}

// Records the pause events it hears and when a half-second wait ends, in game time.
class PauseWatcher : public Platform::Component {
public:
    std::vector<bool> pauses;
    double waitEndedAt = -1;
    void OnAppPause(bool paused) override { pauses.push_back(paused); }
};

Platform::FrameTask CoWaitHalfASecond(PauseWatcher* watcher) {
    co_await Platform::WaitSeconds{0.5f};
    watcher->waitEndedAt = Platform::Time::GameTime();
}

// What the window runner does with the window's events, with the window's pause state scripted.
struct PausableLoop {
    Platform::World world;
    FramePacer pacer;
    bool paused = false;
    int waits = 0;  // turns spent waiting for events instead of running a frame

    void Turn(double now) {
        const FramePacer::Turn turn = pacer.Next(now, paused);
        if (!turn.runFrame) {
            ++waits;
            return;
        }
        world.Frame(turn.deltaTime);
    }
    void SetPaused(bool value) {
        paused = value;
        world.QueueAppPause(value);
    }
};

TEST(FramePacerTest, WhileAwayTheClockAndFrameTaskWaitsStandStill) {
    PausableLoop loop;
    loop.world.CreateScene("Game");
    auto* watcher = Platform::SceneObject::Create("Watcher")->AddComponent<PauseWatcher>();
    watcher->StartTask(CoWaitHalfASecond(watcher));
    Platform::Clock& clock = loop.world.GetClock();

    double now = 100;
    for (int i = 0; i < 12; ++i, now += Normal) loop.Turn(now);  // 12 frames: 0.2 s of game time
    EXPECT_NEAR(clock.GameTime(), 12 * Normal, 1e-5);

    loop.SetPaused(true);  // minimised
    loop.Turn(now);
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true})) << "the game hears the pause at once";
    EXPECT_EQ(clock.FrameCount(), 13u);
    EXPECT_NEAR(clock.GameTime(), 12 * Normal, 1e-5) << "the frame that delivers the pause lasts no time";
    for (int i = 0; i < 40; ++i, now += 0.25) loop.Turn(now);  // ten seconds away
    EXPECT_EQ(loop.waits, 40);
    EXPECT_EQ(clock.FrameCount(), 13u) << "no frames run while paused";
    EXPECT_LT(watcher->waitEndedAt, 0) << "the half-second wait did not run out unseen";

    loop.SetPaused(false);
    loop.Turn(now);
    EXPECT_EQ(watcher->pauses, (std::vector<bool>{true, false}));
    EXPECT_NEAR(clock.DeltaTime(), Normal, 1e-6) << "the first frame back is one normal frame";
    EXPECT_NEAR(clock.GameTime(), 13 * Normal, 1e-5);

    // The wait ends after 0.5 s of game time in all: 30 normal frames, the zero one aside.
    for (int i = 0; i < 16; ++i) loop.Turn(now += Normal);
    EXPECT_LT(watcher->waitEndedAt, 0);
    loop.Turn(now += Normal);
    EXPECT_NEAR(watcher->waitEndedAt, 30 * Normal, 1e-4);
}

}  // namespace
