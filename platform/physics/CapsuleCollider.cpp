/*
 * Describes a capsule to the physics back end and reports each change of radius, height or
 * direction through ShapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

namespace Platform {

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    _direction = direction;
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.center = Center();
    shape.radius = _radius;
    shape.height = _height;
    // The enum's values are the shape's axis numbers, so Axis::Z is passed as 2.
    shape.axis = static_cast<int>(_direction);
    return shape;
}

}  // namespace Platform
