/*
 * Passes each physics notification to the callable stored in its slot, through one shared routine.
 * The routine takes the callable out of the slot while it runs and uses the slot's replacement
 * count to decide whether to put it back.
 */
#include "framework/helpers/CollisionListener.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace Orvik {

CollisionListener* CollisionListener::AttachToObject(Platform::SceneObject& object, const Param* param) {
    auto* listener = object.AddComponent<CollisionListener>();
    if (param) {
        listener->_triggerEnter.Set(param->triggerEnterCallback);
        listener->_triggerExit.Set(param->triggerExitCallback);
        listener->_triggerStay.Set(param->triggerStayCallback);
        listener->_collisionEnter.Set(param->collisionEnterCallback);
        listener->_collisionExit.Set(param->collisionExitCallback);
        listener->_collisionStay.Set(param->collisionStayCallback);
    }
    return listener;
}

// Argument is deduced as const for collisions and non-const for colliders, so one body serves both
// callback types.
template <class Callable, class Argument>
void CollisionListener::Invoke(Slot<Callable>& slot, Argument& argument) {
    if (!slot.callable) return;
    // The running callable is moved out (no allocation) so a setter called from inside it cannot
    // destroy it; it goes back only if nothing replaced it meanwhile.
    const unsigned before = slot.replacements;
    Callable running = std::move(slot.callable);
    // A moved-from std::function has an unspecified value, so the slot is emptied explicitly; a
    // nested notification for it then stops at the check above.
    slot.callable = nullptr;
    running(*this, argument);
    // With a count of 1 before the call, a callable that sets a successor raises it to 2, and the
    // successor stays. Clearing counts too, so a cleared slot stays empty.
    if (slot.replacements == before) slot.callable = std::move(running);
}

void CollisionListener::OnTriggerEnter(Platform::Collider& other) { Invoke(_triggerEnter, other); }

void CollisionListener::OnTriggerStay(Platform::Collider& other) { Invoke(_triggerStay, other); }

void CollisionListener::OnTriggerExit(Platform::Collider& other) { Invoke(_triggerExit, other); }

void CollisionListener::OnCollisionEnter(const Platform::Collision& collision) { Invoke(_collisionEnter, collision); }

void CollisionListener::OnCollisionStay(const Platform::Collision& collision) { Invoke(_collisionStay, collision); }

void CollisionListener::OnCollisionExit(const Platform::Collision& collision) { Invoke(_collisionExit, collision); }

}  // namespace Orvik
