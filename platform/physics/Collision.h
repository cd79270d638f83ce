#pragma once
// What the physics engine reports about one contact between two colliders.

#include <vector>

#include "platform/core/Math.h"

namespace Platform {

class Collider;

// One touching point of a contact, in world space.
struct ContactPoint {
    Vec3 point{0, 0, 0};
    // Points away from the other collider, towards the receiver.
    Vec3 normal{0, 0, 0};
};

// A contact as seen by one of the two colliders: the other one and where they touch.
struct Collision {
    // The collider on the other side; valid only during the notification.
    Collider* collider = nullptr;
    // Touching points of this step, in no particular order; empty in an exit notification.
    std::vector<ContactPoint> contacts;
};

}  // namespace Platform
