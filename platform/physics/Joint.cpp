/*
 * Registers a joint with the physics back end in OnCreate and withdraws it in OnRemoved, or in the
 * destructor if _physics is still set. Setters store their value first, then report it through
 * SettingsChanged, which does nothing while _physics is null.
 */
#include "platform/physics/Joint.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/BulletScene.h"

namespace Platform {

Joint::~Joint() {
    if (_physics) _physics->Backend().RemoveJoint(*this);
}

RigidBody* Joint::ConnectedBody() const { return _connectedBody.Get(); }

void Joint::SetConnectedBody(RigidBody* body) {
    _connectedBody = body;
    SettingsChanged(true);
}

void Joint::SetAnchor(const Vec3& anchor) {
    _anchor = anchor;
    SettingsChanged(true);
}

void Joint::SetAxis(const Vec3& axis) {
    _axis = axis;
    SettingsChanged(true);
}

// The record is filled in by the back end, not here; one without a constraint counts as not in
// effect.
bool Joint::IsInEffect() const { return _record && _record->constraint; }

Vec3 Joint::WorldAnchor() const { return GetTransform().TransformPoint(_anchor); }

void Joint::OnCreate() {
    if (_physics) return;
    _physics = &PhysicsWorld::Of(GetWorld());
    _physics->Backend().AddJoint(*this);
}

void Joint::OnRemoved() {
    if (!_physics) return;
    _physics->Backend().RemoveJoint(*this);
    // Null makes a repeated OnRemoved or the destructor skip a second removal.
    _physics = nullptr;
}

void Joint::SettingsChanged(bool axesChanged) {
    if (_physics) _physics->Backend().JointChanged(*this, axesChanged);
}

}  // namespace Platform
