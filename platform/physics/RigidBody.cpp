/*
 * Keeps a body's settings in fields and passes changes on to the Bullet body, which exists only
 * while the object is active in a physics world. Mass and the kinematic flag are built into that
 * body, so changing them rebuilds it; other settings are applied in place. Velocities are read
 * from the Bullet body when there is one and from the stored fields otherwise.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/BulletScene.h"

namespace Platform {

using PhysicsDetail::BulletScene;
using PhysicsDetail::ToBullet;
using PhysicsDetail::ToEngine;

RigidBody::~RigidBody() {
    // Already null after OnRemoved or once the physics world has gone, so the body is not removed
    // twice.
    if (_physics) _physics->Backend().RemoveBody(*this);
}

void RigidBody::SetMass(float mass) {
    // An equal value returns early because a rebuild is costly: it takes the body out of the world
    // along with its joints.
    if (_mass == mass) return;
    _mass = mass;
    StructureChanged();
}

void RigidBody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    // The scene reads the fields, so the new value must be stored before this call, which also
    // wakes the body.
    if (_physics) _physics->Backend().BodySettingsChanged(*this);
}

void RigidBody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    StructureChanged();
}

Vec3 RigidBody::LinearVelocity() const {
    const btRigidBody* body = BulletScene::BodyOf(*this);
    return body ? ToEngine(body->getLinearVelocity()) : _linearVelocity;
}

void RigidBody::SetLinearVelocity(const Vec3& velocity) {
    _linearVelocity = velocity;
    btRigidBody* body = BulletScene::BodyOf(*this);
    // A kinematic body gets its velocity from the movement of its transform, so only the stored
    // value changes.
    if (!body || body->isKinematicObject()) return;
    body->setLinearVelocity(ToBullet(velocity));
    // Setting zero does not wake a sleeping body.
    if (velocity != Vec3(0)) body->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
    const btRigidBody* body = BulletScene::BodyOf(*this);
    return body ? ToEngine(body->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    _angularVelocity = velocity;
    btRigidBody* body = BulletScene::BodyOf(*this);
    if (!body || body->isKinematicObject()) return;
    body->setAngularVelocity(ToBullet(velocity));
    if (velocity != Vec3(0)) body->activate(true);
}

void RigidBody::SetLinearDamping(float damping) {
    _linearDamping = damping;
    if (_physics) _physics->Backend().BodySettingsChanged(*this);
}

void RigidBody::SetAngularDamping(float damping) {
    _angularDamping = damping;
    if (_physics) _physics->Backend().BodySettingsChanged(*this);
}

void RigidBody::SetSleepLinearThreshold(float speed) {
    _sleepLinearThreshold = speed;
    if (_physics) _physics->Backend().BodySettingsChanged(*this);
}

void RigidBody::SetSleepAngularThreshold(float spin) {
    _sleepAngularThreshold = spin;
    if (_physics) _physics->Backend().BodySettingsChanged(*this);
}

void RigidBody::SetSleepDelay(float seconds) {
    _sleepDelay = seconds;
    // The scene applies the delay after each step as a head start on Bullet's still time: with a
    // limit of 2 s, a delay of 0.5 s starts the count at 1.5.
    if (_physics) _physics->Backend().BodySettingsChanged(*this);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody* body = BulletScene::BodyOf(*this);
    if (!body) {
        // An impulse of 10 on a mass of 2 adds 5 to the stored velocity, which the body receives
        // when it is built.
        if (mode == ForceMode::Impulse && _mass > 0) _linearVelocity += force / _mass;
        return;
    }
    // A sleeping body ignores what is applied to it until woken.
    body->activate(true);
    if (mode == ForceMode::Impulse)
        body->applyCentralImpulse(ToBullet(force));
    else
        body->applyCentralForce(ToBullet(force));
}

bool RigidBody::IsSleeping() const {
    const btRigidBody* body = BulletScene::BodyOf(*this);
    return body && !body->isKinematicObject() && body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::Sleep() {
    btRigidBody* body = BulletScene::BodyOf(*this);
    if (!body || body->isKinematicObject()) return;
    // Velocities are cleared so they read zero at once and waking does not resume the old motion.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
    if (btRigidBody* body = BulletScene::BodyOf(*this)) body->activate(true);
}

void RigidBody::OnCreate() {
    if (_physics) return;
    _physics = &PhysicsWorld::Of(GetWorld());
    // A second rigid body on the same object is refused here: it keeps _physics but gets no actor,
    // so its velocities stay in the fields.
    _physics->Backend().AddBody(*this);
}

void RigidBody::OnRemoved() {
    if (!_physics) return;
    _physics->Backend().RemoveBody(*this);
    _physics = nullptr;
}

void RigidBody::StructureChanged() {
    // The rebuild carries the current velocities over; joints it took down are made again at the
    // next sync.
    if (_physics) _physics->Backend().BodyChanged(*this);
}

}  // namespace Platform
