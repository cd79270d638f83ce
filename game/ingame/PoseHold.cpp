/*
 * Freezes a target character in a chosen animation pose. The first frame makes its bodies
 * kinematic, equips the weapons and fires the trigger; later frames wait for the matching state
 * and then stop the animator once.
 */
#include "game/ingame/PoseHold.h"

#include <vector>

#include "game/ingame/Character.h"
#include "platform/animation/Animator.h"
#include "platform/physics/RigidBody.h"
#include "platform/resources/ComponentType.h"

namespace Project {

void PoseHold::Describe(Platform::ComponentType<PoseHold>& type) {
    type.Field("target", &PoseHold::_target)
        .Field("trigger", &PoseHold::_trigger)
        .Field("time", &PoseHold::_time)
        .Field("weapons", &PoseHold::_weapons);
}

void PoseHold::OnFirstFrame() {
    Platform::SceneObject* target = _target.Get();
    if (!target) return;
    std::vector<Platform::RigidBody*> bodies;
    target->GetComponentsInChildren(bodies);
    for (Platform::RigidBody* body : bodies) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    if (auto* character = target->GetComponent<Character>()) {
        // Any text other than "hands" or "back" leaves the weapons as they are.
        if (_weapons == "hands") character->EquipBowAndArrow();
        if (_weapons == "back") character->EquipBowToBack();
    }
    if (auto* animator = target->GetComponentInChildren<Platform::Animator>(); animator && !_trigger.empty())
        animator->SetTrigger(_trigger);
}

void PoseHold::OnFrame() {
    auto* animator = _target ? _target->GetComponentInChildren<Platform::Animator>() : nullptr;
    if (_held || !animator) return;
    // The trigger's name must also be the state's name, or the pose is never held. Waiting for the
    // transition to end keeps a blend of two poses from being frozen.
    if (animator->CurrentStateName() == _trigger && !animator->IsInTransition() && animator->StateTime() >= _time) {
        animator->SetSpeed(0);
        _held = true;
    }
}

}  // namespace Project
