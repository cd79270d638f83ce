#pragma once
// The pose of a scene object relative to its parent, and its world pose derived from the chain.

#include "platform/core/Math.h"

namespace Platform {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    // The object this transform belongs to.
    SceneObject& GetSceneObject() const { return *_owner; }
    // The parent's transform, or null for a root object.
    Transform* Parent() const;

    // Position relative to the parent.
    const Vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& position);
    // Rotation relative to the parent.
    const Quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& rotation);
    // Scale relative to the parent.
    const Vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& scale);
    // Local rotation as Euler angles in degrees.
    Vec3 LocalEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    // Position in world space.
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    // Rotation in world space.
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    // World rotation as Euler angles in degrees.
    Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // Scale in world space, ignoring any shear that rotated scaled parents produce.
    Vec3 LossyScale() const;

    // The forward (z), right (x) and up (y) axes in world space.
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

    // Matrix from this object's space to world space.
    Mat4 LocalToWorldMatrix() const;
    // A point of this object's space in world space.
    Vec3 TransformPoint(const Vec3& point) const;
    // A world point in this object's space.
    Vec3 InverseTransformPoint(const Vec3& point) const;

    // Turns the forward axis towards a world point, with world up as the hint.
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));
    // Moves and turns in one step.
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    // Counts every change of the pose, so systems that mirror it (physics) know to follow.
    unsigned Version() const { return _version; }

private:
    // Counts the change here and in SceneChanges.
    void Touch();

    SceneObject* _owner;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    unsigned _version = 0;
};

}  // namespace Platform
