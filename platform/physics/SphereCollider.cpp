/*
 * Describes the sphere in local, unscaled terms; the back end applies the object's scale when it
 * builds the shape.
 */
#include "platform/physics/SphereCollider.h"

namespace Platform {

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    shape.center = Center();
    shape.radius = _radius;
    return shape;
}

}  // namespace Platform
