#pragma once
// Steps every particle system of a world once per frame at FrameStage::Animation: after the
// FrameTask steps have moved the emitters, before anything at FrameStage::Render draws them.
// (An emitter on a bone moved by an animator stepped later in the same stage emits from the
// bone's pose of the step before; only world-space particles notice.)
//
// Attached lazily (see ComponentStepper): the first particle system created in a world (its
// OnCreate) makes the world's simulation and adds it to the world's frame; the simulation leaves
// the frame again when its last system is removed and joins it again with the next one. No set-up
// call is needed. One simulation per world, so no system is ever stepped twice in a frame.

#include <cstddef>

#include "platform/core/ComponentStepper.h"

namespace Platform {

class World;

class ParticleSimulation : public ComponentStepper {
public:
    // The simulation of that world, made and added to it on first use.
    static ParticleSimulation& For(World& world) { return ComponentStepper::For<ParticleSimulation>(world); }
    // The simulation of that world, or null when there is none (no particle system is alive).
    static ParticleSimulation* Find(World& world) { return ComponentStepper::Find<ParticleSimulation>(world); }

    // Systems being stepped.
    std::size_t SystemCount() const { return ComponentCount(); }

    // Restarts the systems of an object that became active, if they play on activation.
    void OnObjectActivation(SceneObject& object, bool active) override;

private:
    friend class ComponentStepper;
    explicit ParticleSimulation(World& world) : ComponentStepper(world, FrameStage::Animation) {}
    // Moves the system's particles on by the frame's game time.
    void StepComponent(Component& system, float deltaTime) override;
};

}  // namespace Platform
