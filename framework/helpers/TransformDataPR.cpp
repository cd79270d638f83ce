#include "framework/helpers/TransformDataPR.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace Orvik {

namespace {

Platform::Vec3 LerpPosition(const Platform::Vec3& start, const Platform::Vec3& end, float t) {
    return start + (end - start) * t;
}

}  // namespace

TransformDataPR TransformDataPR::FromTransformLocal(const Platform::Transform& transform) {
    return {transform.LocalPosition(), transform.LocalRotation()};
}

TransformDataPR TransformDataPR::FromTransformWorld(const Platform::Transform& transform) {
    return {transform.Position(), transform.Rotation()};
}

void TransformDataPR::ToTransformLocal(Platform::Transform& transform) const {
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
}

void TransformDataPR::ToTransformWorld(Platform::Transform& transform) const {
    transform.SetPosition(position);
    transform.SetRotation(rotation);
}

TransformDataPR TransformDataPR::Lerp(const TransformDataPR& start, const TransformDataPR& end, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; blending towards the nearer one keeps the blend away from
    // zero length and takes the short way round.
    const Platform::Quat target = glm::dot(start.rotation, end.rotation) < 0.0f ? -end.rotation : end.rotation;
    const Platform::Quat blended = start.rotation * (1.0f - clamped) + target * clamped;
    return {LerpPosition(start.position, end.position, clamped), glm::normalize(blended)};
}

TransformDataPR TransformDataPR::LerpWithRotationSlerp(const TransformDataPR& start, const TransformDataPR& end,
                                                       float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // Nearly equal rotations are blended linearly by the slerp; normalising keeps them unit.
    const Platform::Quat blended = glm::normalize(glm::slerp(start.rotation, end.rotation, clamped));
    return {LerpPosition(start.position, end.position, clamped), blended};
}

}  // namespace Orvik
