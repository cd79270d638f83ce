#pragma once
// A sphere collider.

#include "platform/physics/Collider.h"

namespace Platform {

class SphereCollider : public Collider {
public:
    // Registers the fields asset files may set (the collider's, then its own).
    static void Describe(ComponentType<SphereCollider>& type);

    // Radius in the object's local space (the largest scale axis applies); must be positive.
    float Radius() const { return _radius; }
    void SetRadius(float radius);

    // A sphere of Radius() around Center().
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

}  // namespace Platform
