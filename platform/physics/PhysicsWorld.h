#pragma once
// The physics simulation of one World: colliders, rigid bodies, joints, ray casts and contact
// notifications, on a fixed step.
//
// Creation: a World gets its PhysicsWorld the first time something asks for it - a collider,
// rigid body or joint coming to life, or PhysicsWorld::Of(world). It is one of the world's
// services (World::Services) and registers itself with World::AddSystem(FrameStage::Physics, ...),
// so the World steps it once per fixed step (0.02 s) right after OnPhysicsStep; the World
// releases it after its last object is gone. Nothing needs to set it up explicitly.
//
// One step: transforms moved since the last step teleport their bodies and static colliders;
// the simulation advances in SubstepsPerStep equal substeps; dynamic bodies write their poses
// back to their transforms (parents before children); then trigger and collision enter / stay /
// exit notifications go to every component of the objects involved. Collisions are reported for
// pairs in which at least one collider belongs to a simulated (not kinematic) rigid body;
// triggers also report kinematic bodies; two colliders neither of which is simulated - static or
// kinematic, in any mix - never collide or report a collision, so an animated (kinematic)
// skeleton costs no contact work against the stage or another one.

#include <cstddef>
#include <memory>

#include "platform/core/FrameSystem.h"
#include "platform/core/Math.h"

namespace Platform {

class World;
namespace PhysicsDetail {
class BulletScene;
}

class PhysicsWorld : public FrameSystem {
public:
    // Simulation substeps in one step. A knocked ragdoll's light hands and feet spin fast, and the
    // integrator turns a body at most 45 degrees per substep, which pulls joints apart; its
    // landings sink in by a whole substep of travel. Two keep both within what a fall may show
    // (the mannequin ragdoll test) at half the cost of four: one step of a falling group is the
    // dearest thing the game simulates, and a phone is several times slower than a desktop.
    // A power of two, so the substeps add up to the step exactly.
    static constexpr int SubstepsPerStep = 2;

    // The physics world of that World, made and registered on first use.
    static PhysicsWorld& Of(World& world);
    // The physics world of that World if it has one, else null; never creates one.
    static PhysicsWorld* Find(World& world);

    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The acceleration every body that uses gravity feels; (0, -9.81, 0) to start with.
    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    // Layers whose colliders pass through each other (see Physics::IgnoreLayerCollision).
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    // Brings bodies and static colliders to the poses of their transforms now, as the next step
    // would; ray casts do this themselves.
    void SyncTransforms();

    // Advances the simulation by deltaTime and delivers the contact notifications.
    void Step(float deltaTime) override;
    // Takes the object's colliders, body and joints out of the simulation or brings them back.
    void OnObjectActivation(SceneObject& object, bool active) override;
    // Takes the object's colliders, body and joints out of the simulation for good.
    void OnObjectDestroyed(SceneObject& object) override;

    // Readies the memory the contacts of the bodies now in the simulation will take, so the first
    // time they all fall in a heap takes nothing from the heap in play: call it as a level
    // loads. The simulation is untouched (its results stay bit for bit the same).
    void WarmUpContacts();

    // Colliders currently in the simulation (trigger ones included).
    std::size_t ColliderCount() const;
    // Rigid bodies currently in the simulation.
    std::size_t BodyCount() const;
    // Joints currently in effect.
    std::size_t JointCount() const;
    // Pairs of colliders touching after the last step, trigger pairs included.
    std::size_t TouchingPairCount() const;

    // The back end, for the physics components' own use.
    PhysicsDetail::BulletScene& Backend() { return *_backend; }

private:
    explicit PhysicsWorld(World& world);

    World* _world;
    std::unique_ptr<PhysicsDetail::BulletScene> _backend;
};

}  // namespace Platform
