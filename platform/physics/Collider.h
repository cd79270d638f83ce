#pragma once
// The base of every collider component: a shape placed on its object, solid or a trigger volume.
//
// Colliders on an object with a RigidBody make up that body: the solid ones are its shape, the
// trigger ones ride along with it. Colliders on an object without one are static and follow their
// transform (moving one by code teleports it). The object's layer is the collider's layer, which
// ray casts filter on. A collider takes part only while it is enabled and its object is active.
// The base class itself has no shape; BoxCollider, SphereCollider and CapsuleCollider give one.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"

namespace Platform {

template <class T>
class ComponentType;
class PhysicsWorld;
class RigidBody;
namespace PhysicsDetail {
class BulletScene;
struct ColliderRecord;
}  // namespace PhysicsDetail

class Collider : public Component {
public:
    // Registers the fields asset files may set, for every collider type.
    static void Describe(ComponentType<Collider>& type);

    Collider() = default;
    ~Collider() override;

    // True when the collider only reports overlaps (trigger notifications) and pushes nothing.
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The shape's middle in the object's local space.
    const Vec3& Center() const { return _center; }
    void SetCenter(const Vec3& center);

    // The rigid body this collider belongs to (one on the same object), or null when static.
    RigidBody* AttachedRigidBody() const;

    // The geometry this collider stands for; the base class has none.
    virtual ColliderShape Shape() const;

    // Joins the physics world of the running World.
    void OnCreate() override;
    // Leaves the physics world.
    void OnRemoved() override;

protected:
    // Derived setters call this after changing the geometry, so the physics side rebuilds it.
    void ShapeChanged();

private:
    friend class PhysicsDetail::BulletScene;

    bool _isTrigger = false;
    Vec3 _center{0, 0, 0};
    PhysicsWorld* _physics = nullptr;
    PhysicsDetail::ColliderRecord* _record = nullptr;
};

}  // namespace Platform
