#pragma once
// Steps every animator of a world once per frame, at FrameStage::Animation (after the FrameTask
// steps, before rendering).
//
// Attached lazily: the first animator created in a world (its OnCreate) makes the world's system
// (one of the world's services, World::Services) and adds it to the world's frame; the system
// leaves the frame again when its last animator is removed and joins it again with the next one,
// and the world releases it with its other services. No set-up call is needed.
// Animators step in the order they were created; one created during the step starts next frame.

#include <cstddef>
#include <vector>

#include "platform/core/FrameSystem.h"

namespace Platform {

class Animator;
class World;

class AnimationSystem : public FrameSystem {
public:
    // The system of that world, made and added to it on first use.
    static AnimationSystem& For(World& world);
    // The system of that world, or null when none was made (or the last animator left it).
    static AnimationSystem* Find(World& world);

    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    // Released by its world, with its other services.
    ~AnimationSystem() override;

    // Starts stepping the animator.
    void Add(Animator& animator);
    // Stops stepping it; the last one out takes the system out of its world's frame.
    void Remove(Animator& animator);
    // Animators being stepped.
    std::size_t AnimatorCount() const { return _count; }

    // Steps every active and enabled animator by the frame's game time.
    void Step(float deltaTime) override;

private:
    explicit AnimationSystem(World& world);
    void Compact();

    World& _world;
    std::vector<Animator*> _animators;  // null where one was removed during a step
    std::size_t _count = 0;
    bool _stepping = false;
    bool _hasGaps = false;
    bool _attached = false;  // in the world's frame
};

}  // namespace Platform
