/*
 * Ties the names that asset files use for physics settings to the private members that hold them.
 * Each Describe lists the fields its own class adds, and the derived colliders and joints take in
 * those of Collider or Joint first through Inherit. RegisterPhysicsComponents then enters the
 * concrete types in the global registry by name.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/ComponentRegistry.h"

namespace Platform {

void Collider::Describe(ComponentType<Collider>& type) {
    type.Field("center", &Collider::_center).Field("isTrigger", &Collider::_isTrigger);
}

void BoxCollider::Describe(ComponentType<BoxCollider>& type) {
    type.Inherit<Collider>().Field("size", &BoxCollider::_size);
}

void SphereCollider::Describe(ComponentType<SphereCollider>& type) {
    type.Inherit<Collider>().Field("radius", &SphereCollider::_radius);
}

void CapsuleCollider::Describe(ComponentType<CapsuleCollider>& type) {
    type.Inherit<Collider>()
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
}

void RigidBody::Describe(ComponentType<RigidBody>& type) {
    type.Field("mass", &RigidBody::_mass)
        .Field("useGravity", &RigidBody::_useGravity)
        .Field("isKinematic", &RigidBody::_isKinematic)
        .Field("linearDamping", &RigidBody::_linearDamping)
        .Field("angularDamping", &RigidBody::_angularDamping)
        .Field("sleepLinearThreshold", &RigidBody::_sleepLinearThreshold)
        .Field("sleepAngularThreshold", &RigidBody::_sleepAngularThreshold)
        .Field("sleepDelay", &RigidBody::_sleepDelay);
}

// With no connectedBody the joint ties its own body to the world.
void Joint::Describe(ComponentType<Joint>& type) {
    type.Field("connectedBody", &Joint::_connectedBody).Field("anchor", &Joint::_anchor).Field("axis", &Joint::_axis);
}

void ConeTwistJoint::Describe(ComponentType<ConeTwistJoint>& type) {
    type.Inherit<Joint>()
        .Field("swingAxis", &ConeTwistJoint::_swingAxis)
        .Field("twistLimit", &ConeTwistJoint::_twistLimit)
        .Field("swing1Limit", &ConeTwistJoint::_swing1Limit)
        .Field("swing2Limit", &ConeTwistJoint::_swing2Limit);
}

void HingeJoint::Describe(ComponentType<HingeJoint>& type) {
    type.Inherit<Joint>()
        .Field("useLimits", &HingeJoint::_useLimits)
        .Field("lowerLimit", &HingeJoint::_lowerLimit)
        .Field("upperLimit", &HingeJoint::_upperLimit);
}

// Collider and Joint get no entry here; they only contribute fields to the types derived from
// them.
void RegisterPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.Register<BoxCollider>("BoxCollider");
    registry.Register<SphereCollider>("SphereCollider");
    registry.Register<CapsuleCollider>("CapsuleCollider");
    registry.Register<RigidBody>("RigidBody");
    registry.Register<ConeTwistJoint>("ConeTwistJoint");
    registry.Register<HingeJoint>("HingeJoint");
}

}  // namespace Platform
