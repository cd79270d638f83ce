#include "platform/core/ComponentStepper.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace Platform {

ComponentStepper::ComponentStepper(World& world, FrameStage stage) : _world(world), _stage(stage) {
    _components.reserve(64);
}

ComponentStepper::~ComponentStepper() {
    if (_inFrame) _world.RemoveSystem(*this);
}

void ComponentStepper::JoinFrame() {
    if (_inFrame) {
        if (_count > 0 || _stepping) return;
        // Emptied during a step, it could not leave its world then; it joins again at the end of
        // the world's list, where a stepper made afresh would.
        _world.RemoveSystem(*this);
    }
    _world.AddSystem(_stage, *this);
    _inFrame = true;
}

void ComponentStepper::Add(Component& component) {
    _components.push_back(&component);
    ++_count;
}

void ComponentStepper::Remove(Component& component) {
    const auto found = std::find(_components.begin(), _components.end(), &component);
    if (found == _components.end()) return;
    *found = nullptr;
    _hasGaps = true;
    --_count;
    // Leaving the world's list during its own step would make the world skip the next system;
    // emptied then, the stepper stays in the frame, stepping nothing, until a component joins.
    if (_count > 0 || _stepping) return;
    _world.RemoveSystem(*this);
    _inFrame = false;
}

void ComponentStepper::Step(float deltaTime) {
    _stepping = true;
    // Components added by what this step runs wait for the next frame.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component && !component->IsDestroyRequested() && component->IsActiveAndEnabled())
            StepComponent(*component, deltaTime);
    }
    _stepping = false;
    Compact();
}

void ComponentStepper::Compact() {
    if (!_hasGaps) return;
    _components.erase(std::remove(_components.begin(), _components.end(), nullptr), _components.end());
    _hasGaps = false;
}

}  // namespace Platform
