/*
 * Forwards static physics calls to the PhysicsWorld of the current World, and does nothing or
 * returns a default when no World is current. Ray casts, syncing and warm-up go through Running(),
 * which never creates a physics world: without one there is nothing to hit or move. Gravity and
 * layer calls use PhysicsWorld::Of instead, so even reading a setting creates the physics world on
 * first use.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletScene.h"

namespace Platform {
namespace {

PhysicsWorld* Running() {
    World* world = World::CurrentOrNull();
    return world ? PhysicsWorld::Find(*world) : nullptr;
}

}  // namespace

std::vector<RayHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                        std::uint32_t layerMask) {
    std::vector<RayHit> hits;
    PhysicsWorld* physics = Running();
    if (!physics) return hits;
    // Refers to the scene's own hit list, not a fresh one, so the hits are copied out before
    // returning.
    const auto& found = physics->Backend().Raycast(origin, direction, maxDistance, layerMask);
    hits.reserve(found.size());
    for (const auto& hit : found) hits.emplace_back(hit.collider, hit.point, hit.normal, hit.distance);
    return hits;
}

int Physics::RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RayHit> results, float maxDistance,
                             std::uint32_t layerMask) {
    PhysicsWorld* physics = Running();
    // An empty span returns before the cast, which also skips the sync a cast begins with.
    if (!physics || results.empty()) return 0;
    const auto& found = physics->Backend().Raycast(origin, direction, maxDistance, layerMask);
    // Hits come nearest first, so cutting the list short drops the farthest: with 5 found and room
    // for 3, the nearest 3 are written and 3 is returned. Entries past count keep their old
    // values.
    const std::size_t count = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < count; ++i)
        results[i] = RayHit(found[i].collider, found[i].point, found[i].normal, found[i].distance);
    return static_cast<int>(count);
}

Vec3 Physics::Gravity() {
    World* world = World::CurrentOrNull();
    return world ? PhysicsWorld::Of(*world).Gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& gravity) {
    if (World* world = World::CurrentOrNull()) PhysicsWorld::Of(*world).SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (World* world = World::CurrentOrNull()) PhysicsWorld::Of(*world).IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    World* world = World::CurrentOrNull();
    return world && PhysicsWorld::Of(*world).GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::WarmUpContacts() {
    if (PhysicsWorld* physics = Running()) physics->WarmUpContacts();
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* physics = Running()) physics->SyncTransforms();
}

}  // namespace Platform
