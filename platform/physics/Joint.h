#pragma once
// The base of the joints that hold two rigid bodies together (ragdoll limbs).
//
// A joint sits on an object with a RigidBody and ties that body to ConnectedBody(), or to a fixed
// point in the world when none was ever given. Anchor and axes are in the object's local space;
// where they fall on the connected body is taken from the poses at the moment the joint first
// comes into effect, and kept from then on (until the anchor, an axis or the connected body is
// changed). Two jointed bodies never collide with each other.
// The joint is in effect while both bodies are in the physics world; if the connected body is
// destroyed the joint stays out of effect (it does not fall back to the world).

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {

template <class T>
class ComponentType;
class PhysicsWorld;
class RigidBody;
namespace PhysicsDetail {
class BulletScene;
struct JointRecord;
}  // namespace PhysicsDetail

class Joint : public Component {
public:
    // Registers the fields asset files may set, for every joint type.
    static void Describe(ComponentType<Joint>& type);

    ~Joint() override;

    // The other body, or null for a joint to the world.
    RigidBody* ConnectedBody() const;
    void SetConnectedBody(RigidBody* body);

    // The pivot in the object's local space.
    const Vec3& Anchor() const { return _anchor; }
    void SetAnchor(const Vec3& anchor);

    // The main axis in the object's local space: the twist axis of a cone-twist joint, the
    // rotation axis of a hinge.
    const Vec3& Axis() const { return _axis; }
    void SetAxis(const Vec3& axis);

    // True while the joint acts on its bodies.
    bool IsInEffect() const;

    // The anchor in world space, on this joint's own object.
    Vec3 WorldAnchor() const;

    // Joins the physics world of the running World.
    void OnCreate() override;
    // Leaves the physics world.
    void OnRemoved() override;

protected:
    Joint() = default;
    // Derived setters call this after a change, so the physics side rebuilds the joint; with
    // axesChanged the frames are taken afresh from the current poses, as for a new joint.
    void SettingsChanged(bool axesChanged = false);

private:
    friend class PhysicsDetail::BulletScene;

    Handle<RigidBody> _connectedBody;
    Vec3 _anchor{0, 0, 0};
    Vec3 _axis{1, 0, 0};
    PhysicsWorld* _physics = nullptr;
    PhysicsDetail::JointRecord* _record = nullptr;
};

}  // namespace Platform
