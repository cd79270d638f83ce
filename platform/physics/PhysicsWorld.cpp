/*
 * Ties one BulletScene to one World and forwards the simulation calls to it. Of() creates the pair
 * on demand and registers it as a service, which owns it, and as a frame system, which steps it.
 * The destructor body deregisters the system before the scene member is destroyed, and the scene
 * then clears the pointers its components hold to this object.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/World.h"
#include "platform/physics/bullet/BulletBlockPool.h"
#include "platform/physics/bullet/BulletScene.h"

namespace Platform {

PhysicsWorld& PhysicsWorld::Of(World& world) {
    WorldServices& services = world.Services();
    if (PhysicsWorld* found = services.Find<PhysicsWorld>()) return *found;
    // The constructor is private, so std::make_unique could not call it.
    PhysicsWorld& physics = services.Add(std::unique_ptr<PhysicsWorld>(new PhysicsWorld(world)));
    world.AddSystem(FrameStage::Physics, physics);
    return physics;
}

PhysicsWorld* PhysicsWorld::Find(World& world) { return world.Services().Find<PhysicsWorld>(); }

PhysicsWorld::PhysicsWorld(World& world) : _world(&world), _backend(std::make_unique<PhysicsDetail::BulletScene>()) {
    // Already in place since program start; the call keeps the pool in every program with physics.
    PhysicsDetail::BulletBlockPool::Install();
}

// Released by its World, which is still there to be told to stop stepping it.
PhysicsWorld::~PhysicsWorld() { _world->RemoveSystem(*this); }

Vec3 PhysicsWorld::Gravity() const { return _backend->Gravity(); }

void PhysicsWorld::SetGravity(const Vec3& gravity) { _backend->SetGravity(gravity); }

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    _backend->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return _backend->GetIgnoreLayerCollision(layer1, layer2);
}

void PhysicsWorld::SyncTransforms() { _backend->Sync(); }

// The scene syncs moved transforms first, then simulates: 0.02 s becomes two substeps of 0.01 s. A
// deltaTime of zero skips only the simulation.
void PhysicsWorld::Step(float deltaTime) { _backend->Step(deltaTime); }

void PhysicsWorld::OnObjectActivation(SceneObject& object, bool active) { _backend->OnActivation(object, active); }

// The scene keeps its record of the object, marked destroyed, until the components remove
// themselves, so their later removal calls still find it.
void PhysicsWorld::OnObjectDestroyed(SceneObject& object) { _backend->OnDestroyed(object); }

void PhysicsWorld::WarmUpContacts() { _backend->WarmUpContacts(); }

std::size_t PhysicsWorld::ColliderCount() const { return _backend->ColliderCount(); }

std::size_t PhysicsWorld::BodyCount() const { return _backend->BodyCount(); }

std::size_t PhysicsWorld::JointCount() const { return _backend->JointCount(); }

std::size_t PhysicsWorld::TouchingPairCount() const { return _backend->TouchingPairCount(); }

}  // namespace Platform
