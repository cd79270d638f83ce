/*
 * Casts one ray through the Bullet world and leaves its hits in a buffer sorted by distance. Cast
 * clears the buffer, returns early on unusable input, cuts the ray to the size of the world and
 * hands Bullet a collector that appends to that same buffer. Hits() therefore shows only the
 * latest cast, and a refused cast reads as one that hit nothing.
 */
#include "platform/physics/bullet/RayQuery.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/PhysicsRecords.h"

namespace Platform::PhysicsDetail {
namespace {

// Keeps every hit (never shortens the ray) and filters by layer bits instead of Bullet's groups.
class CollectAll : public btCollisionWorld::RayResultCallback {
public:
    CollectAll(std::vector<RayQuery::Hit>& hits, const Vec3& origin, const Vec3& unitDirection, float length,
               std::uint32_t layerMask)
        : _hits(hits), _origin(origin), _direction(unitDirection), _length(length), _layerMask(layerMask) {}

    // Replaces the base class's group and mask test entirely: a proxy in group 4 passes layer mask
    // 6 but not mask 3.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & _layerMask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex. Without shape
        // info there is no child to name, hence -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* collider = ColliderOf(*result.m_collisionObject, child);
        if (!collider) return m_closestHitFraction;
        btVector3 normal = result.m_hitNormalLocal;
        if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        RayQuery::Hit hit;
        hit.collider = collider;
        // The fraction is measured over the shortened ray, so 0.25 of a 40 unit ray is 10 units.
        hit.distance = float(result.m_hitFraction) * _length;
        hit.point = _origin + _direction * hit.distance;
        // A zero normal has no direction, and normalizing it would divide by zero.
        hit.normal = normal.fuzzyZero() ? Vec3(0) : ToEngine(normal.normalized());
        _hits.push_back(hit);
        m_collisionObject = result.m_collisionObject;
        return m_closestHitFraction;  // stays 1: the ray goes on through everything
    }

private:
    std::vector<RayQuery::Hit>& _hits;
    Vec3 _origin;
    Vec3 _direction;
    float _length;
    std::uint32_t _layerMask;
};

// How far from origin the farthest corner of everything in the world lies, plus a margin.
float ReachAcross(btCollisionWorld& world, const Vec3& origin) {
    btVector3 lowest, highest;
    world.getBroadphase()->getBroadphaseAabb(lowest, highest);
    // Taking the larger gap on each axis yields the farthest corner: from the origin, bounds (-3,
    // 0, 0) to (1, 4, 0) give (3, 4, 0), length 5, and a reach of 6.
    const Vec3 far = glm::max(glm::abs(origin - ToEngine(lowest)), glm::abs(origin - ToEngine(highest)));
    return glm::length(far) + 1.0f;
}

}  // namespace

RayQuery::RayQuery() { _hits.reserve(64); }

void RayQuery::Cast(btCollisionWorld& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                    std::uint32_t layerMask) {
    _hits.clear();
    const float directionLength = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused too.
    if (!(directionLength > 1e-12f) || !std::isfinite(directionLength)) return;
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return;
    if (!(maxDistance > 0)) return;  // also refuses NaN
    const Vec3 unit = direction / directionLength;
    // An infinite maxDistance becomes finite here; otherwise the ray's end point would be infinite
    // or NaN.
    const float length = std::min(maxDistance, ReachAcross(world, origin));

    CollectAll collect(_hits, origin, unit, length, layerMask);
    collect.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
    world.rayTest(ToBullet(origin), ToBullet(origin + unit * length), collect);
    // Bullet reports hits in no order of distance. Hits at equal distance end up in unspecified
    // order.
    std::sort(_hits.begin(), _hits.end(), [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
}

}  // namespace Platform::PhysicsDetail
