/*
 * Describes a box to the physics back end and reports each size change through ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

namespace Platform {

void BoxCollider::SetSize(const Vec3& size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.center = Center();
    shape.size = _size;
    return shape;
}

}  // namespace Platform
