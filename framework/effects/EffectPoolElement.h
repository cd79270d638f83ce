#pragma once
// The handle of one pooled effect instance, as EffectManager::StartPlayPool lends it out.

#include "platform/core/Object.h"

namespace Platform {
class SceneObject;
class Transform;
}  // namespace Platform

namespace Orvik {

class EffectPoolElement {
public:
    // The three values never change afterwards.
    EffectPoolElement(int effectId, int poolIndex, Platform::SceneObject* sceneObject);
    virtual ~EffectPoolElement() = default;
    EffectPoolElement(const EffectPoolElement&) = delete;
    EffectPoolElement& operator=(const EffectPoolElement&) = delete;

    // The effect id of the pool.
    int EffectId() const { return _effectId; }
    // This element's index in its pool, 0-based.
    int PoolIndex() const { return _poolIndex; }
    // The pooled instance; null once it has been destroyed.
    Platform::SceneObject* SceneObject() const { return _sceneObject.Get(); }
    // The pooled instance's transform, looked up on each call; null once it has been destroyed.
    Platform::Transform* Transform() const;

private:
    int _effectId;
    int _poolIndex;
    Platform::Handle<Platform::SceneObject> _sceneObject;
};

}  // namespace Orvik
