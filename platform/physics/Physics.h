#pragma once
// Queries of the running World's physics: ray casts and gravity.
//
// Rays have no length limit unless given one, hit every layer except IgnoreRaycastLayer, and hit
// trigger volumes too. A ray whose direction is the zero vector hits nothing. Hits come nearest
// first, one per collider the ray enters; a collider the ray starts inside is not hit. Before casting, bodies and
// colliders are brought to the current poses of their transforms, so objects moved earlier in the frame are found where
// they are.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/RayHit.h"

namespace Platform {

class Physics {
public:
    // The layer ray casts never hit.
    static constexpr int IgnoreRaycastLayer = 2;
    // Every layer but IgnoreRaycastLayer, one bit per layer.
    static constexpr std::uint32_t DefaultRaycastLayers = ~(std::uint32_t{1} << IgnoreRaycastLayer);
    // No length limit.
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    // Every hit along the ray, nearest first.
    static std::vector<RayHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = Unlimited,
                                          std::uint32_t layerMask = DefaultRaycastLayers);
    // The nearest hits, as many as fit, written to the front of results; returns how many were
    // written. Allocates nothing once warmed up.
    static int RaycastNonAlloc(const Vec3& origin, const Vec3& direction, std::span<RayHit> results,
                               float maxDistance = Unlimited, std::uint32_t layerMask = DefaultRaycastLayers);

    // The running World's gravity; (0, -9.81, 0) unless changed.
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);

    // Brings bodies and colliders of the running World to the poses of their transforms now.
    static void SyncTransforms();

    // Readies the memory the contacts of the running World's bodies will take (PhysicsWorld's
    // WarmUpContacts): a level calls it as it loads, so its first ragdoll fall allocates nothing.
    static void WarmUpContacts();

    // Whether colliders on the two layers (0 to 31; the same one twice for a layer with itself)
    // touch in the running World: with ignore, they pass through each other and report neither
    // collisions nor triggers; rays are not affected. Every pair collides to start with. A layer
    // outside 0..31 is refused with an error.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace Platform
