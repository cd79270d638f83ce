#pragma once
// Steps every particle system of a world once per frame at FrameStage::Animation: after the
// FrameTask steps have moved the emitters, before anything at FrameStage::Render draws them.
// (An emitter on a bone moved by an animator stepped later in the same stage emits from the
// bone's pose of the step before; only world-space particles notice.)
//
// Attached lazily: the first particle system created in a world (its OnCreate) makes the world's
// simulation (one of the world's services, World::Services) and adds it to the world's frame;
// the simulation leaves the frame again when its last system is removed and joins it again with
// the next one, and the world releases it with its other services. No set-up call is needed.
// One simulation per world, so no system is ever stepped twice in a frame.

#include <cstddef>
#include <vector>

#include "platform/core/FrameSystem.h"

namespace Platform {

class ParticleSystem;
class World;

class ParticleSimulation : public FrameSystem {
public:
    // The simulation of that world, made and added to it on first use.
    static ParticleSimulation& For(World& world);
    // The simulation of that world, or null when there is none (no particle system is alive).
    static ParticleSimulation* Find(World& world);

    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;
    // Released by its world, with its other services.
    ~ParticleSimulation() override;

    // Starts stepping the system.
    void Add(ParticleSystem& system);
    // Stops stepping it; the last one out takes the simulation out of its world's frame.
    void Remove(ParticleSystem& system);
    // Systems being stepped.
    std::size_t SystemCount() const { return _count; }

    // Steps every active and enabled system by the frame's game time.
    void Step(float deltaTime) override;
    // Restarts the systems of an object that became active, if they play on activation.
    void OnObjectActivation(SceneObject& object, bool active) override;

private:
    explicit ParticleSimulation(World& world);
    void Compact();

    World& _world;
    std::vector<ParticleSystem*> _systems;  // null where one was removed during a step
    std::size_t _count = 0;
    bool _stepping = false;
    bool _hasGaps = false;
    bool _attached = false;  // in the world's frame
};

}  // namespace Platform
