#pragma once
// One hit of a physics ray cast.

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

namespace Platform {

class SceneObject;

class RayHit {
public:
    RayHit() = default;
    RayHit(Collider* collider, const Vec3& point, const Vec3& normal, float distance)
        : _collider(collider), _point(point), _normal(normal), _distance(distance) {}

    // The collider hit; null once it has been destroyed.
    Collider* GetCollider() const { return _collider.Get(); }
    // The object of that collider (its layer and components); null once it has been destroyed.
    SceneObject* GetSceneObject() const;
    // Where the ray met the collider's surface, in world space.
    const Vec3& Point() const { return _point; }
    // The surface normal there, in world space.
    const Vec3& Normal() const { return _normal; }
    // Distance from the ray's origin to Point().
    float Distance() const { return _distance; }

private:
    Handle<Collider> _collider;
    Vec3 _point{0, 0, 0};
    Vec3 _normal{0, 0, 0};
    float _distance = 0;
};

}  // namespace Platform
