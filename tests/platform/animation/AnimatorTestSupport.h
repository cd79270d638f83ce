#pragma once
// A world with a private asset folder that tests write clip and controller files into, and a
// two-bone arm to animate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "tests/support/TestSupport.h"

namespace AnimationTest {

// Remembers every animation event its object hears.
class EventRecorder : public Platform::Component {
public:
    void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
    std::vector<std::string> events;
};

class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture();
    ~AnimatorFixture() override;

    // Writes <assets>/resources/<path>.json.
    void WriteResource(const std::string& path, const std::string& text);
    // The file a resource path names, as messages give it.
    std::string FileOf(const std::string& path) const;
    // "Arm" with "Shoulder" below it and "Elbow" below that; the animator sits on "Arm".
    Platform::Animator* MakeArm(const std::string& controller);

    Platform::SceneObject* arm = nullptr;
    Platform::SceneObject* shoulder = nullptr;
    Platform::SceneObject* elbow = nullptr;
    EventRecorder* recorder = nullptr;

    QuiverTest::TempDataFolder folder;
    QuiverTest::LogCapture log;
    Platform::World world;
};

}  // namespace AnimationTest
