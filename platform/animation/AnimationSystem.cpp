#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace Platform {

AnimationSystem::AnimationSystem(World& world) : _world(world) { _animators.reserve(64); }

AnimationSystem::~AnimationSystem() {
    if (_attached) _world.RemoveSystem(*this);
}

AnimationSystem* AnimationSystem::Find(World& world) {
    AnimationSystem* system = world.Services().Find<AnimationSystem>();
    return system && system->_attached ? system : nullptr;
}

AnimationSystem& AnimationSystem::For(World& world) {
    WorldServices& services = world.Services();
    AnimationSystem* system = services.Find<AnimationSystem>();
    if (!system) system = &services.Add(std::unique_ptr<AnimationSystem>(new AnimationSystem(world)));
    if (system->_attached) {
        if (system->_count > 0 || system->_stepping) return *system;
        // Emptied during a step, it could not leave its world then; it joins again at the end of
        // the world's list, where a system made afresh would.
        world.RemoveSystem(*system);
    }
    world.AddSystem(FrameStage::Animation, *system);
    system->_attached = true;
    return *system;
}

void AnimationSystem::Add(Animator& animator) {
    _animators.push_back(&animator);
    ++_count;
}

void AnimationSystem::Remove(Animator& animator) {
    const auto found = std::find(_animators.begin(), _animators.end(), &animator);
    if (found == _animators.end()) return;
    *found = nullptr;
    _hasGaps = true;
    --_count;
    // Leaving the world's list during its own step would make the world skip the next system;
    // an emptied system stays until the next removal or the end of the step.
    if (_count > 0 || _stepping) return;
    _world.RemoveSystem(*this);
    _attached = false;
}

void AnimationSystem::Step(float deltaTime) {
    _stepping = true;
    // Animators created by event handlers wait for the next frame.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i];
        if (animator && !animator->IsDestroyRequested() && animator->IsActiveAndEnabled()) animator->Step(deltaTime);
    }
    _stepping = false;
    Compact();
}

void AnimationSystem::Compact() {
    if (!_hasGaps) return;
    _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
    _hasGaps = false;
}

}  // namespace Platform
