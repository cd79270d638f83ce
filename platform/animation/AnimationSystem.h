#pragma once
// Steps every animator of a world once per frame, at FrameStage::Animation (after the FrameTask
// steps, before rendering).
//
// Attached lazily (see ComponentStepper): the first animator created in a world (its OnCreate)
// makes the world's system and adds it to the world's frame; the system leaves the frame again
// when its last animator is removed and joins it again with the next one. No set-up call is
// needed. Animators step in the order they were created; one created during the step starts
// next frame.

#include <cstddef>

#include "platform/core/ComponentStepper.h"

namespace Platform {

class World;

class AnimationSystem : public ComponentStepper {
public:
    // The system of that world, made and added to it on first use.
    static AnimationSystem& For(World& world) { return ComponentStepper::For<AnimationSystem>(world); }
    // The system of that world, or null when none was made (or the last animator left it).
    static AnimationSystem* Find(World& world) { return ComponentStepper::Find<AnimationSystem>(world); }

    // Animators being stepped.
    std::size_t AnimatorCount() const { return ComponentCount(); }

private:
    friend class ComponentStepper;
    explicit AnimationSystem(World& world) : ComponentStepper(world, FrameStage::Animation) {}
    // Steps the animator by the frame's game time.
    void StepComponent(Component& animator, float deltaTime) override;
};

}  // namespace Platform
