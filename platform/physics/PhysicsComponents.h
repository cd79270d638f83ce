#pragma once
// Registration of the physics component types with the global ComponentRegistry, so scene and
// template files can name them: BoxCollider, SphereCollider, CapsuleCollider, RigidBody,
// ConeTwistJoint and HingeJoint.

namespace Platform {

// Registers the physics component types and their fields; call once at start-up before any scene
// or template loads (calling again changes nothing).
void RegisterPhysicsComponents();

}  // namespace Platform
