#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConeTwistJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/ComponentRegistry.h"

namespace Platform {

void RegisterPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.Register<BoxCollider>("BoxCollider")
        .Field("center", &Collider::_center)
        .Field("size", &BoxCollider::_size)
        .Field("isTrigger", &Collider::_isTrigger);
    registry.Register<SphereCollider>("SphereCollider")
        .Field("center", &Collider::_center)
        .Field("radius", &SphereCollider::_radius)
        .Field("isTrigger", &Collider::_isTrigger);
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Field("center", &Collider::_center)
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction,
               {{"X", CapsuleCollider::Axis::X}, {"Y", CapsuleCollider::Axis::Y}, {"Z", CapsuleCollider::Axis::Z}})
        .Field("isTrigger", &Collider::_isTrigger);
    registry.Register<RigidBody>("RigidBody")
        .Field("mass", &RigidBody::_mass)
        .Field("useGravity", &RigidBody::_useGravity)
        .Field("isKinematic", &RigidBody::_isKinematic)
        .Field("linearDamping", &RigidBody::_linearDamping)
        .Field("angularDamping", &RigidBody::_angularDamping)
        .Field("sleepLinearThreshold", &RigidBody::_sleepLinearThreshold)
        .Field("sleepAngularThreshold", &RigidBody::_sleepAngularThreshold)
        .Field("sleepDelay", &RigidBody::_sleepDelay);
    registry.Register<ConeTwistJoint>("ConeTwistJoint")
        .Field("connectedBody", &Joint::_connectedBody)
        .Field("anchor", &Joint::_anchor)
        .Field("axis", &Joint::_axis)
        .Field("swingAxis", &ConeTwistJoint::_swingAxis)
        .Field("twistLimit", &ConeTwistJoint::_twistLimit)
        .Field("swing1Limit", &ConeTwistJoint::_swing1Limit)
        .Field("swing2Limit", &ConeTwistJoint::_swing2Limit);
    registry.Register<HingeJoint>("HingeJoint")
        .Field("connectedBody", &Joint::_connectedBody)
        .Field("anchor", &Joint::_anchor)
        .Field("axis", &Joint::_axis)
        .Field("useLimits", &HingeJoint::_useLimits)
        .Field("lowerLimit", &HingeJoint::_lowerLimit)
        .Field("upperLimit", &HingeJoint::_upperLimit);
}

}  // namespace Platform
