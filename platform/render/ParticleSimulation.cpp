#include "platform/render/ParticleSimulation.h"

#include <algorithm>
#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace Platform {
namespace {

struct Attached {
    World* world;
    std::unique_ptr<ParticleSimulation> simulation;
};

std::vector<Attached>& Registry() {
    static std::vector<Attached> registry;
    return registry;
}

void Forget(const ParticleSimulation* simulation) {
    auto& registry = Registry();
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [simulation](const Attached& e) { return e.simulation.get() == simulation; }),
                   registry.end());
}

}  // namespace

ParticleSimulation::ParticleSimulation(World& world) : _world(world) { _systems.reserve(64); }

ParticleSimulation::~ParticleSimulation() = default;

ParticleSimulation* ParticleSimulation::Find(World& world) {
    for (Attached& entry : Registry())
        if (entry.world == &world) return entry.simulation.get();
    return nullptr;
}

ParticleSimulation& ParticleSimulation::For(World& world) {
    if (ParticleSimulation* existing = Find(world)) {
        if (existing->_count > 0 || existing->_stepping) return *existing;
        // Emptied while stepping, it could not leave its world then; that world may even be gone
        // and this one a new world at the same address. Start afresh either way.
        world.RemoveSystem(*existing);
        Forget(existing);
    }
    Registry().push_back({&world, std::unique_ptr<ParticleSimulation>(new ParticleSimulation(world))});
    ParticleSimulation& simulation = *Registry().back().simulation;
    world.AddSystem(FrameStage::Animation, simulation);
    return simulation;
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
    Forget(this);  // deletes this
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
