/*
 * Builds the handle of a pooled copy and looks its transform up through the stored object handle,
 * so a destroyed copy yields null.
 */
#include "framework/effects/EffectPoolElement.h"

#include "platform/core/SceneObject.h"

namespace Orvik {

EffectPoolElement::EffectPoolElement(int effectId, int poolIndex, Platform::SceneObject* sceneObject)
    : _effectId(effectId), _poolIndex(poolIndex), _sceneObject(sceneObject) {}

Platform::Transform* EffectPoolElement::Transform() const {
    Platform::SceneObject* object = _sceneObject.Get();
    return object ? &object->GetTransform() : nullptr;
}

}  // namespace Orvik
