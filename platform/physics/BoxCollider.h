#pragma once
// A box collider: an axis-aligned box in the object's local space.

#include "platform/physics/Collider.h"

namespace Platform {

class BoxCollider : public Collider {
public:
    // Registers the fields asset files may set (the collider's, then its own).
    static void Describe(ComponentType<BoxCollider>& type);

    // Full edge lengths in the object's local space; each must be positive.
    const Vec3& Size() const { return _size; }
    void SetSize(const Vec3& size);

    // A box of Size() around Center().
    ColliderShape Shape() const override;

private:
    Vec3 _size{1, 1, 1};
};

}  // namespace Platform
