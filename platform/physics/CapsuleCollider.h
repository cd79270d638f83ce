#pragma once
// A capsule collider: a cylinder with hemispherical caps along one local axis.

#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/physics/Collider.h"

namespace Platform {

class CapsuleCollider : public Collider {
public:
    // Registers the fields asset files may set (the collider's, then its own).
    static void Describe(ComponentType<CapsuleCollider>& type);

    // The local axis the capsule lies along.
    enum class Axis { X = 0, Y = 1, Z = 2 };

    // Radius of the caps and the cylinder; must be positive.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Full length along the axis, caps included; below twice the radius it is a sphere.
    float Height() const { return _height; }
    void SetHeight(float height);
    // The axis the capsule lies along.
    Axis Direction() const { return _direction; }
    void SetDirection(Axis direction);

    // A capsule of Radius() and Height() along Direction(), around Center().
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    Axis _direction = Axis::Y;
};

// The names files give the axis.
template <>
struct EnumNames<CapsuleCollider::Axis> {
    using Axis = CapsuleCollider::Axis;
    static constexpr std::pair<Axis, std::string_view> entries[] = {{Axis::X, "X"}, {Axis::Y, "Y"}, {Axis::Z, "Z"}};
};

}  // namespace Platform
