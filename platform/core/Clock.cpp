/*
 * Keeps game time per frame and serves it to components through the current world.
 */
#include "platform/core/Clock.h"

#include <algorithm>

#include "platform/core/World.h"

namespace Platform {

void Clock::BeginFrame(float rawDeltaTime) {
    ++_frameCount;
    // A 2 s stall counts as 1/3 s, a negative delta as 0.
    _deltaTime = std::clamp(rawDeltaTime, 0.0f, MaxDeltaTime);
    _gameTime += _deltaTime;
}

float Time::DeltaTime() { return World::Current().GetClock().DeltaTime(); }
float Time::GameTime() { return static_cast<float>(World::Current().GetClock().GameTime()); }
std::uint64_t Time::FrameCount() { return World::Current().GetClock().FrameCount(); }

}  // namespace Platform
