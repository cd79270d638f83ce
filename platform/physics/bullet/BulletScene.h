#pragma once
// The Bullet side of a PhysicsWorld: the dynamics world, a record per physics component, and
// the rebuilding, syncing, stepping and querying around them.
//
// Every change to what an object carries (a collider or body added, removed, enabled, resized, a
// body made kinematic, the object activated or deactivated) rebuilds that object's Bullet objects
// from its components; poses, layers and gravity are updated in place.

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ContactTracker.h"
#include "platform/physics/bullet/OrderedDynamicsWorld.h"
#include "platform/physics/bullet/PairFilter.h"
#include "platform/physics/bullet/PhysicsRecords.h"
#include "platform/physics/bullet/RayQuery.h"
#include "platform/physics/bullet/ReservingSolver.h"

namespace Platform {
class Collider;
class Joint;
class RigidBody;
class SceneObject;
}  // namespace Platform

namespace Platform::PhysicsDetail {

class BulletScene {
public:
    BulletScene();
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    // Component lifetime and changes.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    // Mass or kinematic flag changed: the body is rebuilt, keeping its velocities.
    void BodyChanged(RigidBody& body);
    // Gravity flag, damping or sleep settings changed: updated in place.
    void BodySettingsChanged(RigidBody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    // A limit changed (connectionChanged: the connected body, anchor or axis changed, so the
    // joint's frames are taken afresh from the current poses).
    void JointChanged(Joint& joint, bool connectionChanged);

    // The object's activity in the hierarchy changed.
    void OnActivation(SceneObject& object, bool active);
    // The object is being destroyed.
    void OnDestroyed(SceneObject& object);

    // Brings Bullet in line with the components: enabled flags, layers, moved transforms, joints.
    // Costs one comparison when nothing changed since the last call (see SceneChanges).
    void Sync();
    // Sync, one simulation step, poses written back, contact notifications.
    void Step(float deltaTime);

    // The layer collision matrix: a change refreshes every object's pairs.
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);

    // Readies the heap blocks the bodies' contacts will need (ContactRehearsal.h); the simulation
    // itself is untouched.
    void WarmUpContacts();

    // A ray cast; hits stay in the query until the next one.
    const std::vector<RayQuery::Hit>& Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              std::uint32_t layerMask);

    std::size_t ColliderCount() const;
    // Pairs of colliders touching after the last step, triggers' included.
    std::size_t TouchingPairCount() const { return _contacts.PairCount(); }
    std::size_t BodyCount() const { return _bodyOrder.size(); }
    std::size_t JointCount() const;

    // The body Bullet simulates for the component, or null while it is outside the world.
    static btRigidBody* BodyOf(const RigidBody& body);

private:
    Actor& ActorFor(SceneObject& object);
    Actor* FindActor(const SceneObject& object) const;
    // After a component left the actor: rebuilds what is left, or releases the actor if nothing is.
    void RebuildOrRelease(Actor& actor);
    // Drops the actor if it carries nothing.
    void ReleaseIfEmpty(Actor& actor);
    void Rebuild(Actor& actor);
    void TearDown(Actor& actor);
    void BuildBody(Actor& actor, const Pose& pose);
    void BuildStandalone(Actor& actor, ColliderRecord& record, const Pose& pose);
    void Teleport(Actor& actor);
    // Follows what the actor's object did since the last sync; a full sync also checks flags.
    void FollowPose(Actor& actor);
    // Takes the actor off the list of moved ones and stops watching its object.
    void StopWatching(Actor& actor);
    void ApplyLayer(Actor& actor);
    // The broad-phase mask for an object on the layer: the layers it collides with.
    int LayerMask(int layer) const;
    // Some pair of layers is set to pass through each other.
    bool AnyLayerIgnored() const;
    void ApplyGravity(Actor& actor);
    void ApplySleepThresholds(Actor& actor);
    void HoldSleepDelays();
    void WriteBack();
    void WakeTouching(const btCollisionObject& object);
    void BuildJoints();
    void BuildJoint(JointRecord& record);
    void TearDownJoint(JointRecord& record);

    // Declared first: the broad phase holds on to it until the world is gone.
    PairFilter _pairFilter;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    ReservingSolver _solver;
    OrderedDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    // Creation order of the objects added to Bullet, for the solver's order.
    int _nextSerial = 0;

    Vec3 _gravity{0, -9.81f, 0};
    // Bit b of entry l: layer l collides with layer b.
    std::uint32_t _collidesWith[32];
    std::vector<std::unique_ptr<Actor>> _actors;
    std::unordered_map<const SceneObject*, Actor*> _actorByObject;
    // Actors with a body in the world, parents before children once sorted.
    std::vector<Actor*> _bodyOrder;
    bool _bodyOrderDirty = false;
    std::vector<std::unique_ptr<JointRecord>> _joints;
    bool _jointsDirty = false;
    // SceneChanges::Count() when Bullet last matched the scene; a fresh scene matches nothing.
    std::uint64_t _syncedAtChange = ~std::uint64_t{0};
    // SceneChanges::CountBesidesPoses() then: while it stands, only moved actors need a look.
    std::uint64_t _syncedBesidesPoses = ~std::uint64_t{0};
    // Actors whose objects' world poses went stale since they were last followed.
    std::vector<Actor*> _movedActors;
    ContactTracker _contacts;
    RayQuery _rays;
};

}  // namespace Platform::PhysicsDetail
