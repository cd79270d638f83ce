#pragma once
// The engine's clock: frame count, the frame's delta time and game time since start.

#include <cstdint>

namespace Platform {

class Clock {
public:
    // The longest frame the game ever sees; a longer stall is cut to this.
    static constexpr float MaxDeltaTime = 1.0f / 3.0f;
    // The fixed physics step.
    static constexpr float FixedDeltaTime = 0.02f;
    // The most fixed steps one frame runs; the physics time a longer frame owes beyond them is
    // dropped, so a hitch on a slow phone does not make the next frame slower still. Five steps
    // keep physics in real time down to 10 frames a second.
    static constexpr int MaxFixedStepsPerFrame = 5;

    // Starts a new frame that lasted rawDeltaTime seconds of real (or scripted) time.
    void BeginFrame(float rawDeltaTime);

    // Frames begun so far; the first frame is 1.
    std::uint64_t FrameCount() const { return _frameCount; }
    // The current frame's game time, capped at MaxDeltaTime.
    float DeltaTime() const { return _deltaTime; }
    // Game time since start, the sum of every frame's delta time.
    double GameTime() const { return _gameTime; }

private:
    std::uint64_t _frameCount = 0;
    float _deltaTime = 0;
    double _gameTime = 0;
};

// Static access to the clock of the running world, for component code.
class Time {
public:
    // The current frame's game time in seconds (at most 1/3 s).
    static float DeltaTime();
    // Game time since start in seconds.
    static float GameTime();
    // The fixed physics step, 0.02 s.
    static constexpr float FixedDeltaTime() { return Clock::FixedDeltaTime; }
    // Frames begun so far.
    static std::uint64_t FrameCount();
};

}  // namespace Platform
