#include "platform/physics/bullet/BulletScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneChanges.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/ContactRehearsal.h"
#include "platform/physics/bullet/JointFactory.h"
#include "platform/physics/bullet/ShapeFactory.h"

namespace Platform::PhysicsDetail {
namespace {

// An object's group is its layer's bit (ray casts test it); its mask, the layers it collides with.
constexpr btScalar RollingFriction = 0.02f;
static_assert((PhysicsWorld::SubstepsPerStep & (PhysicsWorld::SubstepsPerStep - 1)) == 0,
              "a power of two divides a step into substeps without rounding");

float NonNegative(float value) { return std::isfinite(value) && value > 0 ? value : 0.0f; }

int LayerGroup(int layer) { return static_cast<int>(std::uint32_t{1} << (layer & 31)); }

Pose PoseOf(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    return {t.Position(), t.Rotation()};
}

// Changes whenever the object's world pose may have changed: any pose change of it or of an
// ancestor, or a different chain of parents. Reading it works the world pose out, which the
// mirror needs next anyway.
std::uint64_t PoseStamp(const SceneObject& object) { return object.GetTransform().WorldVersion(); }

// The object's depth in the hierarchy (a root is 1); it changes only with the chain of parents,
// which moves the pose stamp too.
int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = &object; o; o = o->Parent()) ++depth;
    return depth;
}

bool Finite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    const btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] && a.getBasis()[1] == b.getBasis()[1] &&
           a.getBasis()[2] == b.getBasis()[2];
}

// Continuous collision keeps small fast bodies from passing through thin ones in one step.
void EnableContinuousCollision(btRigidBody& body, const btCompoundShape& compound) {
    btScalar smallest = BT_LARGE_FLOAT;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        btVector3 center;
        btScalar radius;
        compound.getChildShape(i)->getBoundingSphere(center, radius);
        btVector3 lowest, highest;
        compound.getChildShape(i)->getAabb(btTransform::getIdentity(), lowest, highest);
        const btVector3 extent = (highest - lowest) * btScalar(0.5);
        smallest = std::min({smallest, radius, extent.x(), extent.y(), extent.z()});
    }
    if (smallest >= BT_LARGE_FLOAT || smallest <= 0) return;
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * btScalar(0.8));
}

}  // namespace

void BulletScene::WakeTouching(const btCollisionObject& object) {
    // Bullet leaves sleeping bodies where they are when what holds them up moves or goes away.
    const int manifolds = _dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = _dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getBody0() == &object)
            const_cast<btCollisionObject*>(manifold->getBody1())->activate();
        else if (manifold->getBody1() == &object)
            const_cast<btCollisionObject*>(manifold->getBody0())->activate();
    }
}

BulletScene::BulletScene() {
    for (std::uint32_t& layers : _collidesWith) layers = ~std::uint32_t{0};
    _world.setGravity(ToBullet(_gravity));
    // Static colliders only move when teleported, and then their bounds are refreshed right away.
    _world.setForceUpdateAllAabbs(false);
    // Animated bones against the stage and each other make no contacts (see PairFilter).
    _world.getPairCache()->setOverlapFilterCallback(&_pairFilter);
    _actors.reserve(64);
    _bodyOrder.reserve(64);
    _movedActors.reserve(64);
}

BulletScene::~BulletScene() {
    for (auto& joint : _joints) {
        TearDownJoint(*joint);
        joint->component->_record = nullptr;
        joint->component->_physics = nullptr;
    }
    for (auto& actor : _actors) {
        StopWatching(*actor);
        TearDown(*actor);
        for (const auto& record : actor->colliders) {
            record->component->_record = nullptr;
            record->component->_physics = nullptr;
        }
        if (actor->bodyComponent) {
            actor->bodyComponent->_actor = nullptr;
            actor->bodyComponent->_physics = nullptr;
        }
    }
}

// --- actors ----------------------------------------------------------------------------------

Actor* BulletScene::FindActor(const SceneObject& object) const {
    const auto it = _actorByObject.find(&object);
    return it == _actorByObject.end() ? nullptr : it->second;
}

Actor& BulletScene::ActorFor(SceneObject& object) {
    if (Actor* existing = FindActor(object)) return *existing;
    auto actor = std::make_unique<Actor>();
    actor->object = &object;
    actor->index = _actors.size();
    actor->movedList = &_movedActors;
    object.GetTransform().SetPoseWatcher(actor.get());
    Actor& raw = *actor;
    _actors.push_back(std::move(actor));
    _actorByObject.emplace(&object, &raw);
    return raw;
}

void BulletScene::RebuildOrRelease(Actor& actor) {
    if (actor.Empty())
        ReleaseIfEmpty(actor);
    else
        Rebuild(actor);
}

void BulletScene::ReleaseIfEmpty(Actor& actor) {
    if (!actor.Empty()) return;
    StopWatching(actor);
    TearDown(actor);
    _actorByObject.erase(actor.object);
    const std::size_t index = actor.index;
    if (index + 1 != _actors.size()) {
        std::swap(_actors[index], _actors.back());
        _actors[index]->index = index;
    }
    _actors.pop_back();
}

void BulletScene::StopWatching(Actor& actor) {
    if (actor.onMovedList) {
        _movedActors.erase(std::remove(_movedActors.begin(), _movedActors.end(), &actor), _movedActors.end());
        actor.onMovedList = false;
    }
    // A destroyed object's transform is going away with it; its watcher was taken off then.
    if (!actor.destroyed && actor.object->GetTransform().GetPoseWatcher() == &actor)
        actor.object->GetTransform().SetPoseWatcher(nullptr);
}

void BulletScene::TearDown(Actor& actor) {
    if (actor.body) {
        WakeTouching(*actor.body);
        for (auto& joint : _joints)
            if (joint->constraint && (joint->bodyA == actor.body.get() || joint->bodyB == actor.body.get())) {
                TearDownJoint(*joint);
                _jointsDirty = true;
            }
        _world.removeRigidBody(actor.body.get());
        _bodyOrder.erase(std::remove(_bodyOrder.begin(), _bodyOrder.end(), &actor), _bodyOrder.end());
        actor.body.reset();
    }
    actor.compound.reset();
    for (const auto& record : actor.colliders) {
        if (record->standalone) {
            WakeTouching(*record->standalone);
            _world.removeCollisionObject(record->standalone.get());
            record->standalone.reset();
        }
        record->inWorld = false;
    }
}

void BulletScene::Rebuild(Actor& actor) {
    RigidBody* component = actor.bodyComponent;
    if (actor.body && component) {
        // The motion carries over a rebuild.
        component->_linearVelocity = ToEngine(actor.body->getLinearVelocity());
        component->_angularVelocity = ToEngine(actor.body->getAngularVelocity());
    }
    TearDown(actor);
    for (const auto& record : actor.colliders) record->shape.reset();
    if (actor.destroyed) return;

    SceneObject& object = *actor.object;
    actor.layer = object.Layer();
    const int depth = DepthOf(object);
    actor.poseStamp = PoseStamp(object);
    if (depth != actor.depth) _bodyOrderDirty = true;
    actor.depth = depth;
    actor.scale = SafeScale(object.GetTransform().LossyScale());
    const bool active = object.ActiveInHierarchy();
    for (const auto& record : actor.colliders) {
        record->builtEnabled = record->component->Enabled();
        if (!active || !record->builtEnabled) continue;
        BuiltShape built = BuildShape(record->component->Shape(), actor.scale, object.Name());
        record->shape = std::move(built.shape);
        record->offset = built.offset;
        record->volume = built.volume;
        if (record->shape) record->shape->setUserPointer(record.get());
    }
    if (!active) return;

    const Pose pose = PoseOf(object);
    if (component) BuildBody(actor, pose);
    for (const auto& record : actor.colliders) {
        if (!record->shape || record->inWorld) continue;
        BuildStandalone(actor, *record, pose);
    }
    _jointsDirty = true;
}

void BulletScene::BuildBody(Actor& actor, const Pose& pose) {
    RigidBody& component = *actor.bodyComponent;
    const bool kinematic = component._isKinematic;
    float mass = component._mass;
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Warningf("rigid body on '{}': mass {} is not a positive number; using 1", actor.object->Name(), mass);
        mass = 1;
    }

    // The centre of mass is the volume-weighted middle of the solid colliders.
    float totalVolume = 0;
    Vec3 weighted(0);
    int solidCount = 0;
    for (const auto& record : actor.colliders)
        if (record->shape && !record->component->IsTrigger()) {
            totalVolume += record->volume;
            weighted += record->offset * record->volume;
            ++solidCount;
        }
    actor.centerOfMass = totalVolume > 0 ? weighted / totalVolume : Vec3(0);

    actor.compound = std::make_unique<btCompoundShape>(false, solidCount);
    btVector3 inertia(0, 0, 0);
    for (const auto& record : actor.colliders) {
        if (!record->shape || record->component->IsTrigger()) continue;
        const Vec3 d = record->offset - actor.centerOfMass;
        actor.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBullet(d)), record->shape.get());
        record->inWorld = true;
        const float share = mass * (totalVolume > 0 ? record->volume / totalVolume : 1.0f / float(solidCount));
        btVector3 own;
        record->shape->calculateLocalInertia(share, own);
        // Each part's own inertia plus the parallel-axis term of its distance from the centre.
        inertia += own + btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y) * share;
    }
    if (solidCount == 0) inertia = btVector3(1, 1, 1) * (0.1f * mass);

    btRigidBody::btRigidBodyConstructionInfo info(kinematic ? 0 : mass, nullptr, actor.compound.get(),
                                                  kinematic ? btVector3(0, 0, 0) : inertia);
    info.m_startWorldTransform = Offset(pose, actor.centerOfMass);
    info.m_linearDamping = std::clamp(component._linearDamping, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(component._angularDamping, 0.0f, 1.0f);
    actor.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *actor.body;
    body.setUserPointer(&actor);
    body.setUserIndex(TagBody);
    if (kinematic)
        body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);

    OrderedDynamicsWorld::SetSerial(body, _nextSerial++);
    _world.addRigidBody(&body, LayerGroup(actor.layer), LayerMask(actor.layer));
    // Adding a body gives it the world's gravity; its own setting comes after.
    ApplyGravity(actor);
    ApplySleepThresholds(actor);
    if (kinematic) {
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setLinearVelocity(ToBullet(component._linearVelocity));
        body.setAngularVelocity(ToBullet(component._angularVelocity));
        EnableContinuousCollision(body, *actor.compound);
        // Limbs are not perfect cylinders: a little rolling resistance lets a ragdoll settle
        // instead of rocking on its round capsules for seconds.
        body.setRollingFriction(RollingFriction);
        body.setSpinningFriction(RollingFriction);
    }
    actor.written = body.getWorldTransform();
    _bodyOrder.push_back(&actor);
    _bodyOrderDirty = true;
}

void BulletScene::BuildStandalone(Actor& actor, ColliderRecord& record, const Pose& pose) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.get());
    object->setWorldTransform(Offset(pose, record.offset));
    object->setUserPointer(&record);
    object->setUserIndex(TagCollider);
    int flags = object->getCollisionFlags();
    if (record.component->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    btRigidBody* body = actor.body.get();
    if (body) {
        // A trigger riding on a body moves with it and must see static colliders too.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        object->setIgnoreCollisionCheck(body, true);
        body->setIgnoreCollisionCheck(object.get(), true);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object->setCollisionFlags(flags);
    OrderedDynamicsWorld::SetSerial(*object, _nextSerial++);
    _world.addCollisionObject(object.get(), LayerGroup(actor.layer), LayerMask(actor.layer));
    object->forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    record.standalone = std::move(object);
    record.inWorld = true;
}

void BulletScene::Teleport(Actor& actor) {
    const Pose pose = PoseOf(*actor.object);
    if (btRigidBody* body = actor.body.get()) {
        const btTransform t = Offset(pose, actor.centerOfMass);
        body->setWorldTransform(t);
        // A kinematic body keeps its previous transform as the start of its move, so it gets the
        // velocity of that move and pushes what it meets; any other body simply jumps.
        if (!body->isKinematicObject()) {
            body->setInterpolationWorldTransform(t);
            body->activate(true);
        }
        actor.written = t;
        _world.updateSingleAabb(body);
    }
    for (const auto& record : actor.colliders)
        if (record->standalone) {
            record->standalone->setWorldTransform(Offset(pose, record->offset));
            _world.updateSingleAabb(record->standalone.get());
            WakeTouching(*record->standalone);
        }
}

void BulletScene::ApplyLayer(Actor& actor) {
    const int before = actor.layer;
    actor.layer = actor.object->Layer();
    const bool samePartners = LayerMask(before) == LayerMask(actor.layer) && !AnyLayerIgnored();
    const auto apply = [&](btCollisionObject& object) {
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy) return;
        proxy->m_collisionFilterGroup = LayerGroup(actor.layer);
        proxy->m_collisionFilterMask = LayerMask(actor.layer);
        // Pairs found under the old layer are judged again under the new one.
        if (!samePartners) _world.refreshBroadphaseProxy(&object);
    };
    if (actor.body) apply(*actor.body);
    for (const auto& record : actor.colliders)
        if (record->standalone) apply(*record->standalone);
}

int BulletScene::LayerMask(int layer) const { return static_cast<int>(_collidesWith[layer & 31]); }

bool BulletScene::AnyLayerIgnored() const {
    for (std::uint32_t layers : _collidesWith)
        if (layers != ~std::uint32_t{0}) return true;
    return false;
}

void BulletScene::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Errorf("layer collision of layers {} and {}: layers are 0 to 31", layer1, layer2);
        return;
    }
    if (GetIgnoreLayerCollision(layer1, layer2) == ignore) return;
    const std::uint32_t bit1 = std::uint32_t{1} << layer1, bit2 = std::uint32_t{1} << layer2;
    if (ignore) {
        _collidesWith[layer1] &= ~bit2;
        _collidesWith[layer2] &= ~bit1;
    } else {
        _collidesWith[layer1] |= bit2;
        _collidesWith[layer2] |= bit1;
    }
    // Every object's mask anew, and its pairs judged again at the next step.
    for (const auto& actor : _actors) {
        if (actor->destroyed) continue;
        const auto apply = [&](btCollisionObject& object) {
            btBroadphaseProxy* proxy = object.getBroadphaseHandle();
            if (!proxy) return;
            proxy->m_collisionFilterMask = LayerMask(actor->layer);
            _world.refreshBroadphaseProxy(&object);
        };
        if (actor->body) apply(*actor->body);
        for (const auto& record : actor->colliders)
            if (record->standalone) apply(*record->standalone);
    }
}

bool BulletScene::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (_collidesWith[layer1] & (std::uint32_t{1} << layer2)) == 0;
}

void BulletScene::ApplySleepThresholds(Actor& actor) {
    const RigidBody& component = *actor.bodyComponent;
    actor.body->setSleepingThresholds(NonNegative(component._sleepLinearThreshold),
                                      NonNegative(component._sleepAngularThreshold));
}

void BulletScene::HoldSleepDelays() {
    // Bullet counts each body's still time and lets it sleep past one global delay. A body with a
    // shorter delay gets a head start on that count, renewed whenever Bullet resets it (the body
    // moved or was woken).
    for (Actor* actor : _bodyOrder) {
        btRigidBody& body = *actor->body;
        const int state = body.getActivationState();
        if (body.isKinematicObject() || state == ISLAND_SLEEPING || state == DISABLE_DEACTIVATION) continue;
        const float delay = std::min(NonNegative(actor->bodyComponent->_sleepDelay), RigidBody::MaxSleepDelay);
        const btScalar headStart = std::max(btScalar(0), gDeactivationTime - delay);
        if (body.getDeactivationTime() < headStart) body.setDeactivationTime(headStart);
    }
}

void BulletScene::ApplyGravity(Actor& actor) {
    btRigidBody* body = actor.body.get();
    if (!body) return;
    const bool pulled = actor.bodyComponent->_useGravity && !actor.bodyComponent->_isKinematic;
    // The flag keeps a later change of the world's gravity from switching it back on.
    if (pulled)
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(pulled ? ToBullet(_gravity) : btVector3(0, 0, 0));
}

// --- components ------------------------------------------------------------------------------

void BulletScene::AddCollider(Collider& collider) {
    if (collider._record) return;
    Actor& actor = ActorFor(collider.GetSceneObject());
    auto record = std::make_unique<ColliderRecord>();
    record->component = &collider;
    record->actor = &actor;
    collider._record = record.get();
    actor.colliders.push_back(std::move(record));
    Rebuild(actor);
}

void BulletScene::RemoveCollider(Collider& collider) {
    ColliderRecord* record = collider._record;
    if (!record) return;
    Actor& actor = *record->actor;
    TearDown(actor);
    collider._record = nullptr;
    actor.colliders.erase(std::remove_if(actor.colliders.begin(), actor.colliders.end(),
                                         [&](const std::unique_ptr<ColliderRecord>& r) { return r.get() == record; }),
                          actor.colliders.end());
    RebuildOrRelease(actor);
}

void BulletScene::ColliderChanged(Collider& collider) {
    if (collider._record) Rebuild(*collider._record->actor);
}

void BulletScene::AddBody(RigidBody& body) {
    if (body._actor) return;
    Actor& actor = ActorFor(body.GetSceneObject());
    if (actor.bodyComponent) {
        Log::Errorf("'{}' has more than one rigid body; only the first one moves it", actor.object->Name());
        ReleaseIfEmpty(actor);
        return;
    }
    actor.bodyComponent = &body;
    body._actor = &actor;
    Rebuild(actor);
}

void BulletScene::RemoveBody(RigidBody& body) {
    Actor* actor = body._actor;
    if (!actor) return;
    TearDown(*actor);
    actor->bodyComponent = nullptr;
    body._actor = nullptr;
    RebuildOrRelease(*actor);
}

void BulletScene::BodyChanged(RigidBody& body) {
    if (body._actor) Rebuild(*body._actor);
}

void BulletScene::BodySettingsChanged(RigidBody& body) {
    Actor* actor = body._actor;
    if (!actor || !actor->body) return;
    ApplyGravity(*actor);
    ApplySleepThresholds(*actor);
    actor->body->setDamping(std::clamp(body._linearDamping, 0.0f, 1.0f), std::clamp(body._angularDamping, 0.0f, 1.0f));
    actor->body->activate();
}

void BulletScene::AddJoint(Joint& joint) {
    if (joint._record) return;
    Actor& actor = ActorFor(joint.GetSceneObject());
    auto record = std::make_unique<JointRecord>();
    record->component = &joint;
    record->actor = &actor;
    record->wantsConnected = joint._connectedBody.Get() != nullptr;
    joint._record = record.get();
    actor.joints.push_back(record.get());
    _joints.push_back(std::move(record));
    BuildJoints();
}

void BulletScene::RemoveJoint(Joint& joint) {
    JointRecord* record = joint._record;
    if (!record) return;
    TearDownJoint(*record);
    Actor& actor = *record->actor;
    actor.joints.erase(std::remove(actor.joints.begin(), actor.joints.end(), record), actor.joints.end());
    joint._record = nullptr;
    _joints.erase(std::remove_if(_joints.begin(), _joints.end(),
                                 [&](const std::unique_ptr<JointRecord>& r) { return r.get() == record; }),
                  _joints.end());
    ReleaseIfEmpty(actor);
}

void BulletScene::JointChanged(Joint& joint, bool connectionChanged) {
    JointRecord* record = joint._record;
    if (!record) return;
    TearDownJoint(*record);
    if (connectionChanged) {
        record->framesKnown = false;
        record->wantsConnected = joint._connectedBody.Get() != nullptr;
    }
    BuildJoints();
}

// --- hierarchy -------------------------------------------------------------------------------

void BulletScene::OnActivation(SceneObject& object, bool active) {
    Actor* actor = FindActor(object);
    if (!actor || actor->destroyed) return;
    Rebuild(*actor);
    if (!active && actor->bodyComponent) {
        actor->bodyComponent->_linearVelocity = Vec3(0);
        actor->bodyComponent->_angularVelocity = Vec3(0);
    }
    if (active) BuildJoints();
}

void BulletScene::OnDestroyed(SceneObject& object) {
    Actor* actor = FindActor(object);
    if (!actor) return;
    StopWatching(*actor);
    TearDown(*actor);
    actor->destroyed = true;
}

// --- joints ----------------------------------------------------------------------------------

void BulletScene::TearDownJoint(JointRecord& record) {
    if (!record.constraint) return;
    // What the joint held may now move.
    if (record.bodyA) record.bodyA->activate();
    if (record.bodyB) record.bodyB->activate();
    _world.removeConstraint(record.constraint.get());
    record.constraint.reset();
    record.bodyA = nullptr;
    record.bodyB = nullptr;
}

void BulletScene::BuildJoints() {
    _jointsDirty = false;
    for (auto& record : _joints)
        if (!record->constraint) BuildJoint(*record);
}

void BulletScene::BuildJoint(JointRecord& record) {
    Actor& actor = *record.actor;
    if (actor.destroyed || !actor.object->ActiveInHierarchy()) return;
    if (!actor.body) {
        if (!actor.bodyComponent && !record.warnedNoBody) {
            Log::Warningf("joint on '{}' needs a rigid body on the same object; it has no effect yet",
                          actor.object->Name());
            record.warnedNoBody = true;
        }
        return;
    }
    const RigidBody* connected = record.component->_connectedBody.Get();
    Actor* other = nullptr;
    if (connected) {
        other = connected->_actor;
        if (!other || !other->body) return;  // comes into effect when that body joins the world
        if (other == &actor) {
            if (!record.warnedOwnBody)
                Log::Warningf("joint on '{}' is connected to its own body; it has no effect", actor.object->Name());
            record.warnedOwnBody = true;
            return;
        }
    } else if (record.wantsConnected) {
        return;  // the connected body was destroyed: the joint does not fall back to the world
    }

    if (!record.framesKnown || record.framesConnectedTo != connected) {
        record.frameA = JointFrameOnObject(*record.component, actor.scale);
        const btTransform world = ToBullet(PoseOf(*actor.object)) * record.frameA;
        record.frameB = other ? ToBullet(PoseOf(*other->object)).inverse() * world : world;
        record.framesKnown = true;
        record.framesConnectedTo = connected;
    }
    record.constraint =
        MakeConstraint(*record.component, *actor.body, other ? other->body.get() : nullptr, record.frameA,
                       record.frameB, actor.centerOfMass, other ? other->centerOfMass : Vec3(0));
    if (!record.constraint) return;
    // Jointed bodies pass through each other; a joint to the world leaves Bullet's shared fixed body alone.
    _world.addConstraint(record.constraint.get(), other != nullptr);
    record.bodyA = actor.body.get();
    record.bodyB = other ? other->body.get() : nullptr;
    record.bodyA->activate();
    if (record.bodyB) record.bodyB->activate();
}

// --- stepping --------------------------------------------------------------------------------

void BulletScene::FollowPose(Actor& actor) {
    const SceneObject& object = *actor.object;
    const std::uint64_t stamp = PoseStamp(object);
    if (stamp == actor.poseStamp) return;
    actor.poseStamp = stamp;
    const int depth = DepthOf(object);
    if (depth != actor.depth) {
        actor.depth = depth;
        _bodyOrderDirty = true;
    }
    if (SafeScale(object.GetTransform().LossyScale()) != actor.scale)
        Rebuild(actor);
    else
        Teleport(actor);
}

void BulletScene::Sync() {
    // Component changes rebuild at once; what has no notice (poses, parents, layers, enabled
    // flags) counts in SceneChanges, so with the count unchanged there is nothing to follow.
    if (SceneChanges::Count() == _syncedAtChange && !_jointsDirty) return;
    if (SceneChanges::CountBesidesPoses() == _syncedBesidesPoses && !_jointsDirty) {
        // Only poses changed: the moved actors, in the order of the full walk, so that Bullet
        // sees the same moves in the same order either way.
        std::sort(_movedActors.begin(), _movedActors.end(),
                  [](const Actor* a, const Actor* b) { return a->index < b->index; });
        for (std::size_t i = 0; i < _movedActors.size(); ++i) {
            Actor* actor = _movedActors[i];
            actor->onMovedList = false;
            // Activity changes arrive through OnActivation.
            if (!actor->destroyed && actor->object->ActiveInHierarchy()) FollowPose(*actor);
        }
        _movedActors.clear();
        _syncedAtChange = SceneChanges::Count();
        return;
    }
    for (Actor* actor : _movedActors) actor->onMovedList = false;
    _movedActors.clear();
    for (std::size_t i = 0; i < _actors.size(); ++i) {
        Actor& actor = *_actors[i];
        if (actor.destroyed) continue;
        const SceneObject& object = *actor.object;
        // Activity changes arrive through OnActivation; enabled flags have no such notice.
        if (!object.ActiveInHierarchy()) continue;
        bool enabledChanged = false;
        for (const auto& record : actor.colliders)
            if (record->component->Enabled() != record->builtEnabled) enabledChanged = true;
        if (enabledChanged) {
            Rebuild(actor);
            continue;
        }
        if (object.Layer() != actor.layer) ApplyLayer(actor);
        FollowPose(actor);
    }
    if (_jointsDirty) BuildJoints();
    _syncedAtChange = SceneChanges::Count();
    _syncedBesidesPoses = SceneChanges::CountBesidesPoses();
}

void BulletScene::Step(float deltaTime) {
    Sync();
    const bool syncedBeforeStep = SceneChanges::Count() == _syncedAtChange;
    // The World calls once per fixed step; Bullet splits it into equal substeps.
    if (deltaTime > 0) {
        _world.stepSimulation(deltaTime, PhysicsWorld::SubstepsPerStep, deltaTime / PhysicsWorld::SubstepsPerStep);
        HoldSleepDelays();
    }
    WriteBack();
    // The poses just written back are Bullet's own: nothing else moved since Sync unless the
    // count moved further than the write-back did.
    if (syncedBeforeStep) _syncedAtChange = SceneChanges::Count();
    _contacts.Process(_dispatcher);
}

void BulletScene::WriteBack() {
    if (_bodyOrderDirty) {
        // A stable insertion sort in place: std::stable_sort would take a buffer from the heap
        // on every change of the order, and the list is short and mostly in order already.
        const auto shallower = [](const Actor* a, const Actor* b) { return a->depth < b->depth; };
        for (auto it = _bodyOrder.begin(); it != _bodyOrder.end(); ++it)
            std::rotate(std::upper_bound(_bodyOrder.begin(), it, *it, shallower), it, it + 1);
        _bodyOrderDirty = false;
    }
    // Parents first: a child's local pose is worked out from its parent's new one.
    for (Actor* actor : _bodyOrder) {
        btRigidBody& body = *actor->body;
        if (body.isKinematicObject()) continue;
        const btTransform& now = body.getWorldTransform();
        // A body that did not move still writes back when a parent's write-back moved its object.
        if (SameTransform(now, actor->written) && PoseStamp(*actor->object) == actor->poseStamp) continue;
        if (!Finite(now)) {
            // A body that blew up goes back to its last good pose rather than poisoning the scene.
            Log::Errorf("rigid body on '{}' left the simulation's range; it is put back and stopped",
                        actor->object->Name());
            body.setWorldTransform(actor->written);
            body.setInterpolationWorldTransform(actor->written);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        actor->written = now;
        const Pose pose = ToEngine(now * btTransform(btQuaternion::getIdentity(), ToBullet(-actor->centerOfMass)));
        actor->object->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
        for (const auto& record : actor->colliders)
            if (record->standalone) {
                record->standalone->setWorldTransform(Offset(pose, record->offset));
                _world.updateSingleAabb(record->standalone.get());
            }
        actor->poseStamp = PoseStamp(*actor->object);
    }
}

void BulletScene::SetGravity(const Vec3& gravity) {
    _gravity = gravity;
    _world.setGravity(ToBullet(gravity));
    for (Actor* actor : _bodyOrder) {
        ApplyGravity(*actor);
        actor->body->activate();
    }
}

// --- queries ---------------------------------------------------------------------------------

const std::vector<RayQuery::Hit>& BulletScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                       std::uint32_t layerMask) {
    // Exact against what code moved since the last step; free when nothing did.
    Sync();
    _rays.Cast(_world, origin, direction, maxDistance, layerMask);
    return _rays.Hits();
}

void BulletScene::WarmUpContacts() {
    std::vector<const btCollisionShape*> shapes;
    shapes.reserve(_actors.size());
    for (const auto& actor : _actors)
        if (actor && actor->body && actor->compound) shapes.push_back(actor->compound.get());
    const RehearsedContacts contacts = RehearseContacts(shapes);
    // A joint takes at most six rows (a cone twist's three linear and three angular limits).
    constexpr int RowsPerJoint = 6;
    _solver.Reserve(static_cast<int>(_actors.size()) + 1, contacts.contactPoints, contacts.manifolds,
                    static_cast<int>(_joints.size()) * RowsPerJoint);
}

std::size_t BulletScene::ColliderCount() const {
    std::size_t count = 0;
    for (const auto& actor : _actors)
        for (const auto& record : actor->colliders)
            if (record->inWorld) ++count;
    return count;
}

std::size_t BulletScene::JointCount() const {
    return static_cast<std::size_t>(
        std::count_if(_joints.begin(), _joints.end(),
                      [](const std::unique_ptr<JointRecord>& r) { return r->constraint != nullptr; }));
}

btRigidBody* BulletScene::BodyOf(const RigidBody& body) { return body._actor ? body._actor->body.get() : nullptr; }

}  // namespace Platform::PhysicsDetail
