#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/bullet/BulletBlockPool.h"
#include "platform/physics/bullet/BulletScene.h"

namespace Platform {
namespace {

// A World has no end-of-life notice for its systems, but its persistent scene dies with it: a
// handle to that scene tells whether the World is still there.
struct Registration {
    World* world = nullptr;
    Handle<Scene> alive;
    std::unique_ptr<PhysicsWorld> physics;
};

std::vector<Registration>& Registrations() {
    static std::vector<Registration> registrations;
    return registrations;
}

void ReleaseOrphans() {
    auto& all = Registrations();
    all.erase(std::remove_if(all.begin(), all.end(), [](const Registration& r) { return !r.alive; }), all.end());
}

Registration* Lookup(World& world) {
    for (Registration& r : Registrations())
        if (r.world == &world && r.alive) return &r;
    return nullptr;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Of(World& world) {
    ReleaseOrphans();
    if (Registration* found = Lookup(world)) return *found->physics;
    Registration registration;
    registration.world = &world;
    registration.alive = &world.PersistentScene();
    registration.physics.reset(new PhysicsWorld(world));
    PhysicsWorld& physics = *registration.physics;
    Registrations().push_back(std::move(registration));
    world.AddSystem(FrameStage::Physics, physics);
    return physics;
}

PhysicsWorld* PhysicsWorld::Find(World& world) {
    Registration* found = Lookup(world);
    return found ? found->physics.get() : nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : _world(&world), _backend(std::make_unique<PhysicsDetail::BulletScene>()) {
    // Already in place since program start; the call keeps the pool in every program with physics.
    PhysicsDetail::BulletBlockPool::Install();
}

PhysicsWorld::~PhysicsWorld() {
    // Only a World that still exists can be told to stop stepping this one.
    for (const Registration& r : Registrations())
        if (r.physics.get() == this && r.alive) _world->RemoveSystem(*this);
}

Vec3 PhysicsWorld::Gravity() const { return _backend->Gravity(); }

void PhysicsWorld::SetGravity(const Vec3& gravity) { _backend->SetGravity(gravity); }

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    _backend->IgnoreLayerCollision(layer1, layer2, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return _backend->GetIgnoreLayerCollision(layer1, layer2);
}

void PhysicsWorld::SyncTransforms() { _backend->Sync(); }

void PhysicsWorld::Step(float deltaTime) { _backend->Step(deltaTime); }

void PhysicsWorld::OnObjectActivation(SceneObject& object, bool active) { _backend->OnActivation(object, active); }

void PhysicsWorld::OnObjectDestroyed(SceneObject& object) { _backend->OnDestroyed(object); }

void PhysicsWorld::WarmUpContacts() { _backend->WarmUpContacts(); }

std::size_t PhysicsWorld::ColliderCount() const { return _backend->ColliderCount(); }

std::size_t PhysicsWorld::BodyCount() const { return _backend->BodyCount(); }

std::size_t PhysicsWorld::JointCount() const { return _backend->JointCount(); }

std::size_t PhysicsWorld::TouchingPairCount() const { return _backend->TouchingPairCount(); }

}  // namespace Platform
