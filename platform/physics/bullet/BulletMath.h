#pragma once
// Conversions between the engine's glm types and Bullet's, and the rigid pose both sides share.

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace Platform::PhysicsDetail {

inline btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToEngine(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToEngine(const btQuaternion& q) { return glm::normalize(Quat(q.w(), q.x(), q.y(), q.z())); }

// A position and rotation in world space, without scale.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

inline btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
inline Pose ToEngine(const btTransform& t) { return {ToEngine(t.getOrigin()), ToEngine(t.getRotation())}; }

// The pose shifted by a local offset along its own axes.
inline btTransform Offset(const Pose& pose, const Vec3& localOffset) {
    return ToBullet(pose) * btTransform(btQuaternion::getIdentity(), ToBullet(localOffset));
}

}  // namespace Platform::PhysicsDetail
