#pragma once
// What the back end keeps for each physics component and each object that carries them.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace Platform {
class Collider;
class Joint;
class RigidBody;
class SceneObject;
}  // namespace Platform

namespace Platform::PhysicsDetail {

struct Actor;

// What a Bullet collision object stands for, in its user index; its user pointer is the record.
enum ObjectTag : int {
    TagCollider = 1,  // a ColliderRecord: a static collider or a trigger riding on a body
    TagBody = 2,      // an Actor: a rigid body; its compound's child shapes point at ColliderRecords
};

struct ColliderRecord {
    Collider* component = nullptr;
    Actor* actor = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // The collider's own collision object when it is not part of a body's compound.
    std::unique_ptr<btCollisionObject> standalone;
    // Where the shape sits relative to the object's pose (scaled centre).
    Vec3 offset{0, 0, 0};
    // Volume of the built shape, for spreading a body's mass.
    float volume = 0;
    // Part of the simulation: in a body's compound or standing alone in the world.
    bool inWorld = false;
    // The Enabled() flag the current build was made with.
    bool builtEnabled = true;
};

struct JointRecord {
    Joint* component = nullptr;
    Actor* actor = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr;
    // The joint names a connected body (so losing it does not turn it into a joint to the world).
    bool wantsConnected = false;
    // Joint frames relative to the two objects' poses (for a joint to the world, frameB is in
    // world space), fixed when the joint first comes into effect.
    bool framesKnown = false;
    const RigidBody* framesConnectedTo = nullptr;
    btTransform frameA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
    // Each warning is logged once per joint: the one about a missing body, and the one about a
    // joint connected to its own body.
    bool warnedNoBody = false;
    bool warnedOwnBody = false;
};

// Everything physical on one scene object. It watches the object's transform: a move puts it on
// the scene's list of moved actors, so a sync after poses alone changed visits only those.
struct Actor final : PoseWatcher {
    SceneObject* object = nullptr;
    std::size_t index = 0;                                   // slot in the scene's actor list
    std::vector<std::unique_ptr<ColliderRecord>> colliders;  // owned here; the components point at them
    std::vector<JointRecord*> joints;                        // owned by the scene's joint list
    RigidBody* bodyComponent = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    // The centre of mass relative to the object's pose, along its axes.
    Vec3 centerOfMass{0, 0, 0};
    // The lossy scale the shapes were built with.
    Vec3 scale{1, 1, 1};
    int layer = 0;
    int depth = 0;
    std::uint64_t poseStamp = 0;
    // The body transform last written back to the object, to skip bodies that did not move.
    btTransform written = btTransform::getIdentity();
    bool destroyed = false;
    // The scene's list of actors moved since its last sync, and whether this one is on it.
    std::vector<Actor*>* movedList = nullptr;
    bool onMovedList = false;

    // Nothing physical is left on the object: no collider, body or joint.
    bool Empty() const { return colliders.empty() && !bodyComponent && joints.empty(); }

    void WorldPoseStale(Transform&) override {
        if (onMovedList || !movedList) return;
        onMovedList = true;
        movedList->push_back(this);
    }
};

}  // namespace Platform::PhysicsDetail

namespace Platform::PhysicsDetail {

// The collider behind a Bullet collision object; childIndex picks the part of a body's compound.
inline Collider* ColliderOf(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() == TagCollider) {
        auto* record = static_cast<ColliderRecord*>(object.getUserPointer());
        return record ? record->component : nullptr;
    }
    if (object.getUserIndex() == TagBody) {
        const auto* actor = static_cast<const Actor*>(object.getUserPointer());
        if (!actor || !actor->compound) return nullptr;
        const int count = actor->compound->getNumChildShapes();
        if (childIndex < 0 || childIndex >= count) {
            if (count != 1) return nullptr;
            childIndex = 0;
        }
        auto* record = static_cast<ColliderRecord*>(actor->compound->getChildShape(childIndex)->getUserPointer());
        return record ? record->component : nullptr;
    }
    return nullptr;
}

}  // namespace Platform::PhysicsDetail
