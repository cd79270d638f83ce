#pragma once
// A position and rotation captured from a transform in one space, to be written back in the same
// space or blended. Capturing in world space and writing in local space (or the reverse) puts the
// object somewhere else whenever its parent is not at the origin.

#include "platform/core/Math.h"

namespace Platform {
class Transform;
}

namespace Orvik {

struct TransformDataPR {
    // Position in the space it was captured from.
    Platform::Vec3 position{0, 0, 0};
    // Rotation in the same space; all zeros (not a valid rotation) until filled.
    Platform::Quat rotation{0, 0, 0, 0};

    // The transform's pose relative to its parent.
    static TransformDataPR FromTransformLocal(const Platform::Transform& transform);
    // The transform's pose in world space.
    static TransformDataPR FromTransformWorld(const Platform::Transform& transform);

    // Sets the transform's parent-relative position, then its parent-relative rotation.
    void ToTransformLocal(Platform::Transform& transform) const;
    // Sets the transform's world position, then its world rotation.
    void ToTransformWorld(Platform::Transform& transform) const;

    // Linear position and normalised linear rotation blend, t clamped to 0..1; the rotation takes
    // the shorter arc and always has unit length.
    static TransformDataPR Lerp(const TransformDataPR& start, const TransformDataPR& end, float t);
    // Linear position and spherical rotation blend, t clamped to 0..1.
    static TransformDataPR LerpWithRotationSlerp(const TransformDataPR& start, const TransformDataPR& end, float t);
};

}  // namespace Orvik
