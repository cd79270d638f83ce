/*
 * Every setter ends in Touch, which raises the version counter, marks the world pose of the whole
 * subtree stale and reports to SceneChanges. World reads call RefreshWorld first, which recurses
 * up through stale parents and recomputes only what changed. World setters convert their value
 * into the parent's space and then use the local setters, so only local values are ever stored as
 * input.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneChanges.h"
#include "platform/core/SceneObject.h"

namespace Platform {

void Transform::Touch() {
    ++_version;
    MarkWorldStale();
    SceneChanges::NotePose();
}

void Transform::MarkWorldStale() {
    // Everything below a stale transform is stale already (a refresh refreshes the parents first).
    if (_worldStale) return;
    _worldStale = true;
    ++_worldVersion;
    if (_watcher) _watcher->WorldPoseStale(*this);
    for (std::size_t i = 0; i < _owner->ChildCount(); ++i) _owner->Child(i).GetTransform().MarkWorldStale();
}

void Transform::RefreshWorld() const {
    if (!_worldStale) return;
    // The rightmost factor acts first: scale, then rotation, then translation. With scale 2, no
    // rotation and position (5,0,0), the point (1,0,0) lands at (7,0,0).
    const Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                       glm::scale(Mat4(1.0f), _localScale);
    if (const Transform* parent = Parent()) {
        parent->RefreshWorld();
        _localToWorld = parent->_localToWorld * local;
        _worldPosition = Vec3(parent->_localToWorld * Vec4(_localPosition, 1.0f));
        // Normalised again so that rounding errors do not build up down a deep chain.
        _worldRotation = glm::normalize(parent->_worldRotation * _localRotation);
        _worldScale = parent->_worldScale * _localScale;
    } else {
        _localToWorld = local;
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldStale = false;
}

unsigned Transform::WorldVersion() const {
    // Clears the stale flag; otherwise MarkWorldStale would return early at the next change and
    // the count would not move.
    RefreshWorld();
    return _worldVersion;
}

Transform* Transform::Parent() const {
    SceneObject* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    _localRotation = glm::normalize(rotation);
    Touch();
}

void Transform::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    Touch();
}

Vec3 Transform::Position() const {
    RefreshWorld();
    return _worldPosition;
}

void Transform::SetPosition(const Vec3& position) {
    const Transform* parent = Parent();
    // The parent's matrix must be invertible, so no scale in the chain may be zero.
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
    RefreshWorld();
    return _worldRotation;
}

void Transform::SetRotation(const Quat& rotation) {
    const Transform* parent = Parent();
    // Solves parent * local = rotation for local.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::LossyScale() const {
    RefreshWorld();
    return _worldScale;
}

Mat4 Transform::LocalToWorldMatrix() const {
    RefreshWorld();
    return _localToWorld;
}

Vec3 Transform::TransformPoint(const Vec3& point) const { return Vec3(LocalToWorldMatrix() * Vec4(point, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
    return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(point, 1.0f));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 direction = worldPoint - Position();
    // A point at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, up));
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

}  // namespace Platform
