#pragma once
// The world the frame task tests run their routines in: one scene, one object with a component
// that records what its tasks do, and a count of live instances held by coroutine frames.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameTask.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace FrameTaskTestSupport {

// A component that records what its tasks do, so tests can read the order of steps.
class Runner : public Platform::Component {
public:
    std::vector<std::string> trace;
};

// Counts live instances, so a test can see that a destroyed coroutine frame ran its destructors.
struct Tracked {
    static inline int alive = 0;
    Tracked() { ++alive; }
    Tracked(const Tracked&) { ++alive; }
    ~Tracked() { --alive; }
};

// A world whose one object carries a Runner to start tasks on; no Tracked alive at the start.
struct RunnerWorldFixture : ::testing::Test {
    Platform::World world;
    Platform::Scene& scene = world.CreateScene("Test");
    Platform::SceneObject* object = Platform::SceneObject::Create("Runner");
    Runner* runner = object->AddComponent<Runner>();

    void SetUp() override { Tracked::alive = 0; }
    // Runs that many frames of dt seconds each.
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }
};

}  // namespace FrameTaskTestSupport
