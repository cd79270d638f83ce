#include "platform/render/ParticleSimulation.h"

#include <algorithm>
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace Platform {

ParticleSimulation::ParticleSimulation(World& world) : _world(world) { _systems.reserve(64); }

ParticleSimulation::~ParticleSimulation() {
    if (_attached) _world.RemoveSystem(*this);
}

ParticleSimulation* ParticleSimulation::Find(World& world) {
    ParticleSimulation* simulation = world.Services().Find<ParticleSimulation>();
    return simulation && simulation->_attached ? simulation : nullptr;
}

ParticleSimulation& ParticleSimulation::For(World& world) {
    WorldServices& services = world.Services();
    ParticleSimulation* simulation = services.Find<ParticleSimulation>();
    if (!simulation) simulation = &services.Add(std::unique_ptr<ParticleSimulation>(new ParticleSimulation(world)));
    if (simulation->_attached) {
        if (simulation->_count > 0 || simulation->_stepping) return *simulation;
        // Emptied while stepping, it could not leave its world then; it joins again at the end of
        // the world's list, where a simulation made afresh would.
        world.RemoveSystem(*simulation);
    }
    world.AddSystem(FrameStage::Animation, *simulation);
    simulation->_attached = true;
    return *simulation;
}

void ParticleSimulation::Add(ParticleSystem& system) {
    _systems.push_back(&system);
    ++_count;
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    const auto found = std::find(_systems.begin(), _systems.end(), &system);
    if (found == _systems.end()) return;
    *found = nullptr;
    _hasGaps = true;
    --_count;
    // Leaving the world's list during its own step would make the world skip the next system.
    if (_count > 0 || _stepping) return;
    _world.RemoveSystem(*this);
    _attached = false;
}

void ParticleSimulation::Step(float deltaTime) {
    _stepping = true;
    const std::size_t count = _systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem* system = _systems[i];
        if (system && !system->IsDestroyRequested() && system->IsActiveAndEnabled()) system->Simulate(deltaTime);
    }
    _stepping = false;
    Compact();
}

void ParticleSimulation::OnObjectActivation(SceneObject& object, bool active) {
    if (!active) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* system = dynamic_cast<ParticleSystem*>(&object.ComponentAt(i));
        // Systems not created yet start from their own OnCreate, which follows this notice.
        if (system && system->_simulation == this && !system->IsDestroyRequested()) system->OnActivated();
    }
}

void ParticleSimulation::Compact() {
    if (!_hasGaps) return;
    _systems.erase(std::remove(_systems.begin(), _systems.end(), nullptr), _systems.end());
    _hasGaps = false;
}

}  // namespace Platform
