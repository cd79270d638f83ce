#pragma once
// A half-line in world space: where it starts and which way it goes.

#include "platform/core/Math.h"

namespace Platform {

struct Ray {
    Vec3 origin{0, 0, 0};
    // Unit length.
    Vec3 direction{0, 0, 1};

    // The point distance units along the ray.
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Platform
