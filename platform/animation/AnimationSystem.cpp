#include "platform/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace Platform {
namespace {

struct Attached {
    World* world;
    std::unique_ptr<AnimationSystem> system;
};

std::vector<Attached>& Registry() {
    static std::vector<Attached> registry;
    return registry;
}

}  // namespace

AnimationSystem::AnimationSystem(World& world) : _world(world) { _animators.reserve(64); }

AnimationSystem::~AnimationSystem() = default;

AnimationSystem* AnimationSystem::Find(World& world) {
    for (Attached& entry : Registry())
        if (entry.world == &world) return entry.system.get();
    return nullptr;
}

AnimationSystem& AnimationSystem::For(World& world) {
    if (AnimationSystem* existing = Find(world)) {
        if (existing->_count > 0 || existing->_stepping) return *existing;
        // Emptied during a step, it could not leave its world then; that world may even be gone
        // and this one a new world at the same address. Start afresh either way.
        world.RemoveSystem(*existing);
        auto& registry = Registry();
        registry.erase(std::remove_if(registry.begin(), registry.end(),
                                      [existing](const Attached& e) { return e.system.get() == existing; }),
                       registry.end());
    }
    Registry().push_back({&world, std::unique_ptr<AnimationSystem>(new AnimationSystem(world))});
    AnimationSystem& system = *Registry().back().system;
    world.AddSystem(FrameStage::Animation, system);
    return system;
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
    auto& registry = Registry();
    registry.erase(
        std::remove_if(registry.begin(), registry.end(), [this](const Attached& e) { return e.system.get() == this; }),
        registry.end());  // deletes this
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
