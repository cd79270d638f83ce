/*
 * Keeps a collider component registered with the physics back end between OnCreate and OnRemoved.
 * A non-null _physics marks that span: setters outside it only store their value, while inside it
 * ShapeChanged passes the change on.
 */
#include "platform/physics/Collider.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/bullet/BulletScene.h"

namespace Platform {

Collider::~Collider() {
    // Normally OnRemoved has already left the world; this covers a collider destroyed without it.
    if (_physics) _physics->Backend().RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    // Setting the same value again costs no back end update; SetCenter has no such check.
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vec3& center) {
    _center = center;
    ShapeChanged();
}

RigidBody* Collider::AttachedRigidBody() const { return GetSceneObject().GetComponent<RigidBody>(); }

// Kind stays None here, so only the center is filled in.
ColliderShape Collider::Shape() const {
    ColliderShape shape;
    shape.center = _center;
    return shape;
}

void Collider::OnCreate() {
    if (_physics) return;
    _physics = &PhysicsWorld::Of(GetWorld());
    _physics->Backend().AddCollider(*this);
}

void Collider::OnRemoved() {
    if (!_physics) return;
    _physics->Backend().RemoveCollider(*this);
    // Null keeps the destructor from removing the collider twice and lets OnCreate register it
    // again.
    _physics = nullptr;
}

void Collider::ShapeChanged() {
    if (_physics) _physics->Backend().ColliderChanged(*this);
}

}  // namespace Platform
