#pragma once
// One ray cast against the Bullet world, collecting every hit into a buffer that is reused.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace Platform {
class Collider;
}

namespace Platform::PhysicsDetail {

class RayQuery {
public:
    struct Hit {
        Collider* collider = nullptr;
        Vec3 point{0, 0, 0};
        Vec3 normal{0, 0, 0};
        float distance = 0;
    };

    RayQuery();

    // Casts from origin along direction (any length but zero) up to maxDistance, against objects
    // whose broadphase group has a bit in layerMask. A ray without a limit reaches past everything
    // in the world. Afterwards Hits() holds one hit per collider, nearest first.
    void Cast(btCollisionWorld& world, const Vec3& origin, const Vec3& direction, float maxDistance,
              std::uint32_t layerMask);

    const std::vector<Hit>& Hits() const { return _hits; }

private:
    std::vector<Hit> _hits;
};

}  // namespace Platform::PhysicsDetail
