#pragma once
// Builds the Bullet shape of a collider, with the object's scale baked in.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"

namespace Platform::PhysicsDetail {

struct BuiltShape {
    // Null for a shapeless collider.
    std::unique_ptr<btCollisionShape> shape;
    // The shape's middle relative to the object's pose, along its axes (the scaled centre).
    Vec3 offset{0, 0, 0};
    // Volume in world units, for spreading a body's mass.
    float volume = 0;
};

// The shape for desc on an object of that lossy scale. Sizes that are not positive are replaced
// by a tiny one with a warning naming the object.
BuiltShape BuildShape(const ColliderShape& desc, const Vec3& scale, const std::string& objectName);

// The scale made safe to build with: absolute values, none below a tiny minimum.
Vec3 SafeScale(const Vec3& scale);

}  // namespace Platform::PhysicsDetail
