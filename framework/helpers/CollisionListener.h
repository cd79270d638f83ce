#pragma once
// A component that hands the trigger and collision notifications of its object to stored
// callables, so code can react to contacts without writing a component of its own.

#include <functional>
#include <utility>

#include "platform/core/Component.h"

namespace Platform {
class Collider;
class SceneObject;
struct Collision;
}  // namespace Platform

namespace Orvik {

class CollisionListener : public Platform::Component {
public:
    // Receives the listener and the other collider of a trigger overlap.
    using TriggerCallback = std::function<void(CollisionListener&, Platform::Collider&)>;
    // Receives the listener and the contact record of a collision.
    using CollisionCallback = std::function<void(CollisionListener&, const Platform::Collision&)>;

    // The callables to install at attachment; every one may stay empty.
    class Param {
    public:
        TriggerCallback triggerEnterCallback;
        TriggerCallback triggerExitCallback;
        TriggerCallback triggerStayCallback;
        CollisionCallback collisionEnterCallback;
        CollisionCallback collisionExitCallback;
        CollisionCallback collisionStayCallback;
    };

    // Adds a new listener to the object, copying the param's callables when one is given.
    static CollisionListener* AttachToObject(Platform::SceneObject& object, const Param* param = nullptr);

    // Called when a trigger overlap begins.
    const TriggerCallback& TriggerEnterCallback() const { return _triggerEnter.callable; }
    void SetTriggerEnterCallback(TriggerCallback callback) { _triggerEnter.Set(std::move(callback)); }
    // Called when a trigger overlap ends.
    const TriggerCallback& TriggerExitCallback() const { return _triggerExit.callable; }
    void SetTriggerExitCallback(TriggerCallback callback) { _triggerExit.Set(std::move(callback)); }
    // Called once per physics step while a trigger overlap lasts.
    const TriggerCallback& TriggerStayCallback() const { return _triggerStay.callable; }
    void SetTriggerStayCallback(TriggerCallback callback) { _triggerStay.Set(std::move(callback)); }
    // Called when a collision contact begins.
    const CollisionCallback& CollisionEnterCallback() const { return _collisionEnter.callable; }
    void SetCollisionEnterCallback(CollisionCallback callback) { _collisionEnter.Set(std::move(callback)); }
    // Called when a collision contact ends.
    const CollisionCallback& CollisionExitCallback() const { return _collisionExit.callable; }
    void SetCollisionExitCallback(CollisionCallback callback) { _collisionExit.Set(std::move(callback)); }
    // Called once per physics step while a collision contact lasts.
    const CollisionCallback& CollisionStayCallback() const { return _collisionStay.callable; }
    void SetCollisionStayCallback(CollisionCallback callback) { _collisionStay.Set(std::move(callback)); }

    // Forward to the matching callable when it is set.
    void OnTriggerEnter(Platform::Collider& other) override;
    void OnTriggerStay(Platform::Collider& other) override;
    void OnTriggerExit(Platform::Collider& other) override;
    void OnCollisionEnter(const Platform::Collision& collision) override;
    void OnCollisionStay(const Platform::Collision& collision) override;
    void OnCollisionExit(const Platform::Collision& collision) override;

private:
    // A callable plus a count of its replacements, so a callable may replace or clear itself
    // while it runs without being destroyed mid-call.
    template <class Callable>
    struct Slot {
        Callable callable;
        unsigned replacements = 0;
        void Set(Callable next) {
            callable = std::move(next);
            ++replacements;
        }
    };
    template <class Callable, class Argument>
    void Invoke(Slot<Callable>& slot, Argument& argument);

    Slot<TriggerCallback> _triggerEnter;
    Slot<TriggerCallback> _triggerExit;
    Slot<TriggerCallback> _triggerStay;
    Slot<CollisionCallback> _collisionEnter;
    Slot<CollisionCallback> _collisionExit;
    Slot<CollisionCallback> _collisionStay;
};

}  // namespace Orvik
