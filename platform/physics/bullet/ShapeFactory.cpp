/*
 * Turns a collider description and a scale into a Bullet shape, its offset and its volume.
 * BuildShape replaces bad lengths with a warning, applies the scale, and clamps the result again
 * because a small scale can shrink a valid length to almost nothing. It uses the scale as given,
 * so callers need positive components, which SafeScale provides.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/physics/bullet/BulletMath.h"

namespace Platform::PhysicsDetail {
namespace {

constexpr float MinimumExtent = 1e-4f;
constexpr float DefaultMargin = 0.04f;

// The finite test is what rejects infinity; NaN would fail either half.
bool Positive(float value) { return std::isfinite(value) && value > 0; }

float CheckedLength(float value, const char* what, const char* kind, const std::string& objectName) {
    if (Positive(value)) return value;
    Log::Warningf("{} collider on '{}': {} {} is not a positive number; using {}", kind, objectName, what, value,
                  MinimumExtent);
    return MinimumExtent;
}

std::unique_ptr<btCollisionShape> MakeBox(const Vec3& halfExtents) {
    auto box = std::make_unique<btBoxShape>(ToBullet(halfExtents));
    // Bullet keeps the margin inside the box: a thin box needs a thinner one to keep its shape.
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    // The margin is a tenth of the smallest half extent, up to the default: 0.1 gives 0.01, while
    // 0.4 and above give 0.04.
    box->setMargin(std::min(DefaultMargin, 0.1f * smallest));
    return box;
}

std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float cylinder, int axis) {
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

}  // namespace

Vec3 SafeScale(const Vec3& scale) {
    // Mirroring is dropped, since a shape's lengths must be positive: -2 becomes 2, and 0 or NaN
    // becomes the minimum.
    Vec3 safe = glm::abs(scale);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(safe[i]) || safe[i] < MinimumExtent) safe[i] = MinimumExtent;
    return safe;
}

BuiltShape BuildShape(const ColliderShape& desc, const Vec3& scale, const std::string& objectName) {
    BuiltShape built;
    // Set for every kind, so a shapeless collider still has an offset beside its null shape and
    // zero volume.
    built.offset = desc.center * scale;
    switch (desc.kind) {
        case ColliderShape::Kind::None:
            break;
        case ColliderShape::Kind::Box: {
            Vec3 size;
            for (int i = 0; i < 3; ++i) size[i] = CheckedLength(desc.size[i], "size", "box", objectName);
            // Bullet takes half extents. A size of 1 under scale 0.0001 would give 0.00005 and is
            // raised to 0.0001.
            const Vec3 half = glm::max(size * scale * 0.5f, Vec3(MinimumExtent));
            built.shape = MakeBox(half);
            built.volume = 8.0f * half.x * half.y * half.z;
            break;
        }
        case ColliderShape::Kind::Sphere: {
            // A Bullet sphere cannot stretch into an ellipsoid, so the largest axis decides:
            // radius 0.5 under scale (1, 3, 2) becomes 1.5.
            const float radius = std::max(
                CheckedLength(desc.radius, "radius", "sphere", objectName) * std::max({scale.x, scale.y, scale.z}),
                MinimumExtent);
            built.shape = std::make_unique<btSphereShape>(radius);
            built.volume = 4.0f / 3.0f * Pi * radius * radius * radius;
            break;
        }
        case ColliderShape::Kind::Capsule: {
            // Keeps the indexing of scale within its three components; an axis of 5 counts as 2
            // (z).
            const int axis = std::clamp(desc.axis, 0, 2);
            // The two axes across the capsule: for axis 1 these are 2 and 0. The larger wins
            // because the cross-section has to stay round.
            const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
            const float radius =
                std::max(CheckedLength(desc.radius, "radius", "capsule", objectName) * across, MinimumExtent);
            float height = desc.height;
            // Zero is allowed here, unlike for a radius: the capsule then shrinks to a sphere.
            if (!std::isfinite(height) || height < 0) {
                Log::Warningf("capsule collider on '{}': height {} is not a number of zero or more; using 0",
                              objectName, height);
                height = 0;
            }
            // Bullet measures only the cylinder between the caps' centres.
            const float cylinder = std::max(0.0f, height * scale[axis] - 2.0f * radius);
            // With radius 0.5, a total height of 2 leaves a cylinder of 1, and a height of 0.5
            // leaves 0.
            built.shape = MakeCapsule(radius, cylinder, axis);
            // The cylinder plus two half spheres: radius 0.5 and cylinder 1 give about 0.785 +
            // 0.524 = 1.309.
            built.volume = Pi * radius * radius * cylinder + 4.0f / 3.0f * Pi * radius * radius * radius;
            break;
        }
    }
    return built;
}

}  // namespace Platform::PhysicsDetail
