#pragma once
// Joint frames and the Bullet constraints behind the joint components.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/core/Math.h"
#include "platform/physics/bullet/BulletMath.h"

namespace Platform {
class Joint;
}

namespace Platform::PhysicsDetail {

// The joint's frame relative to its own object's pose: the anchor (scaled) and a basis whose
// main axis is where the constraint type wants it (x for a cone twist, z for a hinge).
btTransform JointFrameOnObject(const Joint& joint, const Vec3& scale);

// The constraint for the joint between body a and body b (or the world when b is null). The
// frames are relative to the objects' poses (frameB in world space without b); the centres of
// mass say where the bodies' own frames sit on the objects. Null for a joint type it does not know.
std::unique_ptr<btTypedConstraint> MakeConstraint(const Joint& joint, btRigidBody& a, btRigidBody* b,
                                                  const btTransform& frameA, const btTransform& frameB,
                                                  const Vec3& centerOfMassA, const Vec3& centerOfMassB);

}  // namespace Platform::PhysicsDetail
