#pragma once
// The geometry a collider asks the physics back end for, in the object's unscaled local space.

#include "platform/core/Math.h"

namespace Platform {

// One primitive shape; the object's scale is applied on top of it.
struct ColliderShape {
    enum class Kind { None, Box, Sphere, Capsule };

    Kind kind = Kind::None;
    // The shape's middle, in the object's local space.
    Vec3 center{0, 0, 0};
    // Full edge lengths of a box.
    Vec3 size{1, 1, 1};
    // Radius of a sphere or of a capsule's caps.
    float radius = 0.5f;
    // Full length of a capsule, caps included, along its axis.
    float height = 2.0f;
    // The capsule's axis: 0 = x, 1 = y, 2 = z.
    int axis = 1;
};

}  // namespace Platform
