#pragma once
// The pose of a scene object relative to its parent, and its world pose derived from the chain.
//
// The world pose is kept, not walked: each transform holds its world matrix, position, rotation
// and scale, worked out from its parent's kept ones the first time they are asked for after a
// change. A change marks the transform and everything below it stale; marking stops at a
// transform already stale, because everything below a stale transform is stale too. So an
// animated skeleton costs one pose product per bone per frame, however often it is read, and
// a read costs nothing while nothing above it moved. The figures are bit for bit those of a walk
// up the chain: the same products in the same order.

#include "platform/core/Math.h"

namespace Platform {

class SceneObject;
class Transform;

// Hears when a watched transform's world pose goes stale: the first change of it, of an ancestor
// or of its chain of parents since its world pose was last read. (Reading it - WorldVersion, or
// any world figure - arms the next notice.) Physics watches the objects it mirrors this way.
class PoseWatcher {
public:
    virtual void WorldPoseStale(Transform& transform) = 0;

protected:
    ~PoseWatcher() = default;
};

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
    // Changes whenever the world pose may have changed since the last call: a change of this
    // pose, of an ancestor's, or of the chain of parents. The world pose is worked out (if stale)
    // by the call, so that the next change above or here moves the count again.
    unsigned WorldVersion() const;

    // The one watcher told of this transform's stale world poses, or null for none.
    void SetPoseWatcher(PoseWatcher* watcher) { _watcher = watcher; }
    PoseWatcher* GetPoseWatcher() const { return _watcher; }

    // The chain of parents above this transform changed; SceneObject calls it after a reparent.
    void ParentChanged() { MarkWorldStale(); }

private:
    // Counts the change here and in SceneChanges, and marks the world pose stale.
    void Touch();
    // Marks this transform and everything below it stale, stopping where already stale.
    void MarkWorldStale();
    // Works out the kept world pose from the parent's (refreshing that first) if it is stale.
    void RefreshWorld() const;

    SceneObject* _owner;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    unsigned _version = 0;

    // The kept world pose; valid while _worldStale is false. A new transform starts stale.
    mutable Mat4 _localToWorld{1.0f};
    mutable Vec3 _worldPosition{0, 0, 0};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable Vec3 _worldScale{1, 1, 1};
    mutable bool _worldStale = true;
    // Moves each time the kept world pose goes stale.
    unsigned _worldVersion = 0;
    PoseWatcher* _watcher = nullptr;
};

}  // namespace Platform
