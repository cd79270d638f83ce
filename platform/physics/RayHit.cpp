/*
 * Finds the hit object through the collider's handle at call time, storing no object pointer that
 * could dangle.
 */
#include "platform/physics/RayHit.h"

#include "platform/core/SceneObject.h"

namespace Platform {

SceneObject* RayHit::GetSceneObject() const {
    Collider* collider = _collider.Get();
    return collider ? &collider->GetSceneObject() : nullptr;
}

}  // namespace Platform
