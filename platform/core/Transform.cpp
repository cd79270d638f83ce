#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneChanges.h"
#include "platform/core/SceneObject.h"

namespace Platform {

void Transform::Touch() {
    ++_version;
    SceneChanges::Note();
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
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vec3& position) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

Quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? glm::normalize(parent->Rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quat& rotation) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * _localScale : _localScale;
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                 glm::scale(Mat4(1.0f), _localScale);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(const Vec3& point) const { return Vec3(LocalToWorldMatrix() * Vec4(point, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& point) const {
    return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(point, 1.0f));
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 direction = worldPoint - Position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, up));
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

}  // namespace Platform
